#pragma once
#include "game/game_state.h"
#include "screen/facility.h"

namespace flonk {

// Asks for the level 0-9 until one is typed and stores it in Slowness.
void AskSlowness(ScreenFacility& screen, GameState& state);

}  // namespace flonk
