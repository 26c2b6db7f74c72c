#include "screen/facility.h"

namespace flonk {

void ScreenFacility::SetScreenMode(int) {}
void ScreenFacility::ClearScreen() {}
void ScreenFacility::SetViewport(float, float, float, float) {}
void ScreenFacility::SetViewport(float, float, float, float, float) {}
void ScreenFacility::ResetViewport() {}
void ScreenFacility::PlotPixel(float, float, float) {}
void ScreenFacility::DrawLine(float, float, float, float, float) {}
void ScreenFacility::FillBox(float, float, float, float, float) {}
void ScreenFacility::CaptureImage(float, float, float, float, SpriteImage&) {}
void ScreenFacility::PutImage(float, float, const SpriteImage&, PutAction) {}

}  // namespace flonk
