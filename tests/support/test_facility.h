#pragma once
// The facility with what it holds read back, for the tests: the screen, the text cursor and
// colour, the viewport, the generator's seed and the key queue.
#include <cstdint>

#include "screen/facility.h"

namespace flonk {

class TestFacility : public ScreenFacility {
 public:
  using ScreenFacility::ScreenFacility;

  const Pixels& Screen() const { return pixels_; }
  TextCursor Cursor() const { return cursor_; }
  int TextColour() const { return textColour_; }
  const Viewport& CurrentViewport() const { return viewport_; }
  std::uint32_t RandomSeed() const { return randomSeed_; }
  const KeyQueue& Keys() const { return keys_; }
};

}  // namespace flonk
