#pragma once
#include "pictures/pictures.h"
#include "screen/facility.h"

namespace flonk {

// Builds every image on the screen from the picture tables and captures it.
void LoadPictures(ScreenFacility& screen, Pictures& pictures);

}  // namespace flonk
