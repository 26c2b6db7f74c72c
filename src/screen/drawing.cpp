// The screen, the viewport, and pixels, lines and boxes drawn through it.
#include <algorithm>
#include <cstdlib>

#include "screen/error_messages.h"
#include "screen/facility.h"
#include "screen/integer16.h"
#include "screen/raster.h"

namespace flonk {

namespace {

// Colours wrap modulo 256 instead of failing: 256 draws as 0 and -1 as 255.
std::uint8_t LowByte(float colour) {
  return static_cast<std::uint8_t>(ToInteger16(colour) & 0xFF);
}

// Fills the inclusive screen rectangle, corners in either order, as far as it lies in `clip`.
void FillClipped(Pixels& pixels, const Viewport& clip, int x1, int y1, int x2, int y2,
                 std::uint8_t colour) {
  // A rectangle wholly outside the clip ends up with left > right or top > bottom, so the loops
  // draw nothing.
  const int left = std::max(std::min(x1, x2), clip.left);
  const int right = std::min(std::max(x1, x2), clip.right);
  const int top = std::max(std::min(y1, y2), clip.top);
  const int bottom = std::min(std::max(y1, y2), clip.bottom);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) pixels[PixelIndex(x, y)] = colour;
  }
}

}  // namespace

void ScreenFacility::SetScreenMode(int) {
  // There is one screen only, the 320 x 200 one with 256 colours.
  pixels_.fill(0);
  textColour_ = 15;
  cursor_ = TextCursor{};
  viewport_ = Viewport{};
  viewportSet_ = false;
  Changed();
}

// A set viewport limits the clearing to its own area and leaves the text cursor where it is, even
// if it covers the whole screen.
void ScreenFacility::ClearScreen() {
  if (!viewportSet_) {
    pixels_.fill(0);
    cursor_ = TextCursor{};
  } else {
    FillClipped(pixels_, viewport_, viewport_.left, viewport_.top, viewport_.right,
                viewport_.bottom, 0);
  }
  Changed();
}

void ScreenFacility::SetViewport(float x1, float y1, float x2, float y2) {
  const int left = ToInteger16(x1), top = ToInteger16(y1);
  const int right = ToInteger16(x2), bottom = ToInteger16(y2);
  const bool inside = std::min(left, right) >= 0 && std::max(left, right) < kScreenWidth &&
                      std::min(top, bottom) >= 0 && std::max(top, bottom) < kScreenHeight;
  // Checked before any member is assigned, since FatalError does not return. Equal coordinates are
  // refused too, so a viewport is at least two pixels wide and high.
  if (left == right || top == bottom || !inside) FatalError(kIllegalFunctionCall);
  // The origin is the top-left corner whichever way round the corners were given.
  viewport_.left = viewport_.originX = std::min(left, right);
  viewport_.right = std::max(left, right);
  viewport_.top = viewport_.originY = std::min(top, bottom);
  viewport_.bottom = std::max(top, bottom);
  viewportSet_ = true;
}

void ScreenFacility::SetViewport(float x1, float y1, float x2, float y2, float borderColour) {
  // Goes first because it validates and orders the corners. With left 10 and right 20 the border
  // columns are 9 and 21; with left 0 the left one falls at -1 and is cut off.
  SetViewport(x1, y1, x2, y2);
  // The border lies outside the new clip rectangle; only the screen's edges cut it.
  const Viewport screen{};
  const Viewport& v = viewport_;
  const std::uint8_t colour = LowByte(borderColour);
  FillClipped(pixels_, screen, v.left - 1, v.top - 1, v.right + 1, v.top - 1, colour);
  FillClipped(pixels_, screen, v.left - 1, v.bottom + 1, v.right + 1, v.bottom + 1, colour);
  FillClipped(pixels_, screen, v.left - 1, v.top, v.left - 1, v.bottom, colour);
  FillClipped(pixels_, screen, v.right + 1, v.top, v.right + 1, v.bottom, colour);
  Changed();
}

// No pixel changes here, so Changed() is not called.
void ScreenFacility::ResetViewport() {
  viewport_ = Viewport{};
  viewportSet_ = false;
}

void ScreenFacility::PlotPixel(float x, float y, float colour) {
  const ScreenPoint p = ToScreen(viewport_, x, y);
  // A pixel outside the clip leaves the frame version alone, so it causes no redraw.
  if (!InsideClip(viewport_, p.x, p.y)) return;
  pixels_[PixelIndex(p.x, p.y)] = LowByte(colour);
  Changed();
}

void ScreenFacility::DrawLine(float x1, float y1, float x2, float y2, float colour) {
  auto [x, y] = ToScreen(viewport_, x1, y1);
  const auto [endX, endY] = ToScreen(viewport_, x2, y2);
  const std::uint8_t c = LowByte(colour);
  // Bresenham: step along the longer axis, the error term decides the steps along the other.
  const int dx = std::abs(endX - x), dy = -std::abs(endY - y);
  const int stepX = x < endX ? 1 : -1, stepY = y < endY ? 1 : -1;
  // From (0,0) to (3,1), dx is 3, dy is -1 and the error starts at 2; the pixels are (0,0), (1,0),
  // (2,1) and (3,1).
  int error = dx + dy;
  while (true) {
    // Clipping each pixel rather than the end points keeps the visible part on the same pixels as
    // the unclipped line. The test for the end comes after plotting, so a line of no length still
    // draws one pixel.
    if (InsideClip(viewport_, x, y)) pixels_[PixelIndex(x, y)] = c;
    if (x == endX && y == endY) break;
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += stepX;
    }
    if (twice <= dx) {
      error += dx;
      y += stepY;
    }
  }
  // Called once, after the last pixel, because it may show the frame at once.
  Changed();
}

void ScreenFacility::FillBox(float x1, float y1, float x2, float y2, float colour) {
  const ScreenPoint a = ToScreen(viewport_, x1, y1), b = ToScreen(viewport_, x2, y2);
  FillClipped(pixels_, viewport_, a.x, a.y, b.x, b.y, LowByte(colour));
  Changed();
}

}  // namespace flonk
