/*
 * Checks ScaleNearest on noise at a whole multiple, and at 640x480, where the rows cannot all be
 * equally tall.
 */
#include "scale_nearest.h"

#include <gtest/gtest.h>

#include <random>

namespace flonk {
namespace {

Pixels NoiseFrame(unsigned seed) {
  std::mt19937 random(seed);
  Pixels frame{};
  for (auto& pixel : frame) pixel = static_cast<std::uint8_t>(random());
  return frame;
}

TEST(ScaleNearest, WholeMultiplesGiveEveryPixelTheSameBlock) {
  const Pixels frame = NoiseFrame(3);
  const auto scaled = ScaleNearest(frame, kScreenWidth * 5, kScreenHeight * 6);
  // These values straddle block edges and end on the last line: 1199 / 6 is row 199.
  for (int y : {0, 5, 6, 11, 1199}) {
    for (int x : {0, 4, 5, 9, 1599}) {
      EXPECT_EQ(scaled[y * kScreenWidth * 5 + x], frame[(y / 6) * kScreenWidth + x / 5])
          << "at " << x << "," << y;
    }
  }
}

TEST(ScaleNearest, UnevenHeightKeepsEveryRowOfThePicture) {
  Pixels frame{};
  // Column 0 carries each row's own number, at most 199, so it fits a byte.
  for (int y = 0; y < kScreenHeight; ++y) frame[y * kScreenWidth] = static_cast<std::uint8_t>(y);
  const auto scaled = ScaleNearest(frame, 640, 480);
  int rows = 0;
  for (int y = 0; y < 480; ++y) {
    const int row = scaled[y * 640];
    ASSERT_GE(row, rows - 1) << "rows stay in order";
    // A skipped row leaves this count stuck, so the final check fails.
    if (row == rows) ++rows;
  }
  EXPECT_EQ(rows, kScreenHeight) << "each row of the picture is shown at least once";
}

}  // namespace
}  // namespace flonk
