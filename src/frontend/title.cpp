#include "frontend/title.h"

namespace flonk {

void ShowTitle(ScreenFacility&, const Pictures&, TitleLetters&) {}

}  // namespace flonk
