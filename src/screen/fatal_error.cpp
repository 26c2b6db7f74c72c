#include "screen/facility.h"
#include "screen/program_end.h"

namespace flonk {

void ScreenFacility::FatalError(int) { EndAfterError(1); }

}  // namespace flonk
