// Capturing a rectangle of the screen into a SpriteImage and putting it back.
#include <algorithm>

#include "screen/error_messages.h"
#include "screen/facility.h"
#include "screen/raster.h"

namespace flonk {

// Both corners belong to the rectangle and may come in either order: x values 12 and 10 on the
// screen give left 10 and w 3.
void ScreenFacility::CaptureImage(float x1, float y1, float x2, float y2, SpriteImage& image) {
  const ScreenPoint a = ToScreen(viewport_, x1, y1), b = ToScreen(viewport_, x2, y2);
  const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
  const std::size_t w = static_cast<std::size_t>(std::max(a.x, b.x) - left + 1);
  const std::size_t h = static_cast<std::size_t>(std::max(a.y, b.y) - top + 1);
  // This has to come first, because SetSize and SetPixel index the buffer without checking its
  // length.
  if (SpriteImage::kFieldBytes + w * h > image.Capacity()) FatalError(kIllegalFunctionCall);

  // The width field must be stored before the first SetPixel, which works out its offset from it.
  image.SetSize(static_cast<int>(w), static_cast<int>(h));
  for (int dy = 0; dy < static_cast<int>(h); ++dy) {
    for (int dx = 0; dx < static_cast<int>(w); ++dx) {
      const int x = left + dx, y = top + dy;
      // Nothing lies beyond the screen's edges; such pixels read as black.
      image.SetPixel(dx, dy, OnScreen(x, y) ? pixels_[PixelIndex(x, y)] : 0);
    }
  }
}

void ScreenFacility::PutImage(float x, float y, const SpriteImage& image, PutAction action) {
  const auto [left, top] = ToScreen(viewport_, x, y);
  const int w = image.Width(), h = image.Height();
  // The whole image must fit, as nothing is clipped: the first pixel is held to the screen's
  // edges, the last one to the viewport.
  const bool fits = left >= 0 && top >= 0 && InsideClip(viewport_, left + w - 1, top + h - 1);
  const bool complete =
      image.Capacity() >= SpriteImage::kFieldBytes + static_cast<std::size_t>(w * h);
  if (!fits || !complete) FatalError(kIllegalFunctionCall);

  for (int dy = 0; dy < h; ++dy) {
    for (int dx = 0; dx < w; ++dx) {
      std::uint8_t& pixel = pixels_[PixelIndex(left + dx, top + dy)];
      const std::uint8_t colour = image.Pixel(dx, dy);
      // With exclusive-or, putting the same image at the same place twice restores what was there:
      // 5 ^ 3 is 6, and 6 ^ 3 is 5.
      pixel = action == PutAction::Copy ? colour : static_cast<std::uint8_t>(pixel ^ colour);
    }
  }
  Changed();
}

}  // namespace flonk
