#pragma once
#include "screen/facility.h"

namespace flonk {

// Clears the screen and draws the playfield, one line per clock tick.
void DrawGrid(ScreenFacility& screen);

}  // namespace flonk
