#include "pictures/load_pictures.h"

namespace flonk {

void LoadPictures(ScreenFacility&, Pictures&) {}

}  // namespace flonk
