#pragma once
#include "game/game_state.h"
#include "screen/facility.h"

namespace flonk {

// The main menu. Returns once a level has been typed; the quit key ends the program.
void ShowMenu(ScreenFacility& screen, GameState& state);

}  // namespace flonk
