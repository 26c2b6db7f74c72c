#pragma once
// The erase that every moving 8x8 image shares: the pieces on the playfield, the title's letters.
#include "screen/facility.h"

namespace flonk {

// Both corners of the box count, so the black square is 9x9: it takes the image off with the
// column to its right and the row below, as the game did. On the playfield those are free
// pixels of the cell; in the title they may cut into a neighbouring letter.
inline void EraseSquare(ScreenFacility& screen, float x, float y) {
  screen.FillBox(x, y, x + 8, y + 8, 0);
}

}  // namespace flonk
