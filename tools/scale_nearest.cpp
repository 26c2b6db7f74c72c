/*
 * Picks one source pixel for each output pixel by integer division, copying colour numbers
 * unblended.
 */
#include "scale_nearest.h"

namespace flonk {

std::vector<std::uint8_t> ScaleNearest(const Pixels& frame, int width, int height) {
  std::vector<std::uint8_t> scaled(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const int row = y * kScreenHeight / height;
    for (int x = 0; x < width; ++x) {
      scaled[static_cast<std::size_t>(y) * width + x] =
          frame[row * kScreenWidth + x * kScreenWidth / width];
    }
  }
  return scaled;
}

}  // namespace flonk
