#pragma once
#include "pictures/pictures.h"
#include "screen/facility.h"

namespace flonk {

// The banner, its ripples and the creature. Returns on Esc; watched to its end, ends the program.
void ShowIntro(ScreenFacility& screen, const Pictures& pictures);

}  // namespace flonk
