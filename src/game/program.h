#pragma once
#include "screen/facility.h"

namespace flonk {

// The whole run: start-up, front end, then game after game until the program ends.
void RunProgram(ScreenFacility& screen);

}  // namespace flonk
