#pragma once
// One game: its set-up and the step that runs at every clock tick.
#include "game/game_state.h"
#include "pictures/pictures.h"
#include "screen/facility.h"

namespace flonk {

// Draws the playfield and puts both pieces on their start cells.
void NewGame(ScreenFacility& screen, GameState& state);

// Puts both pieces with exclusive-or, then waits for the next clock tick.
void DrawPieces(ScreenFacility& screen, GameState& state, const Pictures& pictures);

// Moves the marker, gives the circle its turn, counts the seconds; true once the pieces meet.
bool GameStep(ScreenFacility& screen, GameState& state);

// Takes at most one key and moves the marker one cell if it was an arrow the edge allows.
void MoveMarker(ScreenFacility& screen, GameState& state);

}  // namespace flonk
