#include "game/grid.h"

namespace flonk {

void DrawGrid(ScreenFacility&) {}

}  // namespace flonk
