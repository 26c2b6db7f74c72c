#include "screen/facility.h"
#include "screen/program_end.h"

namespace flonk {

float ScreenFacility::InputNumber(std::string_view) { return 0; }
void ScreenFacility::EndAfterError(int status) { throw ProgramEnd{status}; }

}  // namespace flonk
