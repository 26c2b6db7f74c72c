#pragma once
#include "screen/facility.h"

namespace flonk {

// The playfield's lines stand this far apart, and a piece moves by as much: one cell.
inline constexpr int kCellPitch = 11;

// Clears the screen and draws the playfield, one line per clock tick.
void DrawGrid(ScreenFacility& screen);

}  // namespace flonk
