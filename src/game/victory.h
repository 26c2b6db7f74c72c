#pragma once
// The end of every step and of a game: the seconds counter, the catch, the victory screen.
#include "game/game_state.h"
#include "screen/facility.h"

namespace flonk {

// Counts one more second whenever the clock shows a whole second other than the last counted.
void TickClock(ScreenFacility& screen, GameState& state);

// Whether marker and circle stand on the same cell.
bool PiecesMeet(const GameState& state);

// The flashing message with the seconds, pass after pass, until Esc is read after a pass.
void ShowVictory(ScreenFacility& screen, GameState& state);

}  // namespace flonk
