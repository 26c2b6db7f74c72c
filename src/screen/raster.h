#pragma once
// Pixel addressing and the text grid, shared by the drawing, image and text code.
#include <cstddef>

#include "screen/facility.h"
#include "screen/frame.h"
#include "screen/integer16.h"

namespace flonk {

inline bool OnScreen(int x, int y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

inline bool InsideClip(const Viewport& clip, int x, int y) {
  return x >= clip.left && x <= clip.right && y >= clip.top && y <= clip.bottom;
}

struct ScreenPoint {
  int x, y;
};

// A point given to a drawing operation, as a screen pixel: whole numbers, moved by the origin.
inline ScreenPoint ToScreen(const Viewport& viewport, float x, float y) {
  return {ToInteger16(x) + viewport.originX, ToInteger16(y) + viewport.originY};
}

// Text goes in 40 x 25 cells of 8 x 8 pixels. A line end on the last row of the text window
// scrolls rows 1-24; row 25 stays.
inline constexpr int kTextColumns = 40;
inline constexpr int kTextRows = 25;
inline constexpr int kTextWindowRows = 24;
inline constexpr int kTextCell = 8;

// Callers make sure (x, y) is on the screen.
inline std::size_t PixelIndex(int x, int y) {
  return static_cast<std::size_t>(y) * kScreenWidth + static_cast<std::size_t>(x);
}

}  // namespace flonk
