#include "screen/facility.h"
#include "screen/program_end.h"

namespace flonk {

void ScreenFacility::WaitForKeyPress() {}
float ScreenFacility::NextRandom() { return 0; }
void ScreenFacility::SeedRandom(double) {}
void ScreenFacility::EndProgram() { throw ProgramEnd{0}; }

}  // namespace flonk
