#include "frontend/slowness_prompt.h"

namespace flonk {

void AskSlowness(ScreenFacility&, GameState&) {}

}  // namespace flonk
