#pragma once
#include "game/game_state.h"
#include "screen/facility.h"

namespace flonk {

// Once every Slowness steps, one cell in a random direction unless the edge is in the way.
void MoveCircle(ScreenFacility& screen, GameState& state);

}  // namespace flonk
