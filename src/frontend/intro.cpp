#include "frontend/intro.h"

namespace flonk {

void ShowIntro(ScreenFacility&, const Pictures&) {}

}  // namespace flonk
