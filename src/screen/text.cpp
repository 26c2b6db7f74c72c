#include "screen/facility.h"

namespace flonk {

void ScreenFacility::SetTextColour(float) {}
void ScreenFacility::SetTextPosition(float) {}
void ScreenFacility::SetTextPosition(float, float) {}
void ScreenFacility::PrintText(std::string_view, LineEnd) {}
void ScreenFacility::PrintNumber(float) {}

}  // namespace flonk
