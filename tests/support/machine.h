#pragma once
// A facility on a virtual host, and ways to compare the screen with pictures drawn as text.
#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "host/virtual/virtual_host.h"
#include "test_facility.h"

namespace flonk {

struct Machine {
  explicit Machine(Micros startTimeOfDay = std::chrono::hours(10)) : host(startTimeOfDay) {}
  VirtualHost host;
  TestFacility screen{host};
};

// An 8x8 image of one colour, as CaptureImage would leave it.
SpriteImage SolidSquare(int colour);

// Which colour each character of a picture stands for; '?' matches any colour.
using Legend = std::map<char, int>;

// . 0 black, B 1 blue, C 3 cyan, R 4 red, L 9 light blue, G 10 light green, A 11 light cyan,
// Y 14 yellow, W 15 white.
const Legend& StandardLegend();

// Whether the pixels from (x, y) onward match `rows`, top row first.
testing::AssertionResult ScreenShows(const Pixels& pixels, int x, int y,
                                     std::initializer_list<std::string_view> rows,
                                     const Legend& legend = StandardLegend());

// The same for a captured image, from its top-left corner.
testing::AssertionResult ImageShows(const SpriteImage& image,
                                    std::initializer_list<std::string_view> rows,
                                    const Legend& legend = StandardLegend());

// Whether every pixel of the inclusive rectangle has the colour.
testing::AssertionResult AllColour(const Pixels& pixels, int x1, int y1, int x2, int y2,
                                   int colour);

inline int PixelAt(const Pixels& pixels, int x, int y) {
  return pixels[y * kScreenWidth + x];
}

// The text in row `row` (1-25) of the text grid as far as it can be told by the 8x8 font: each
// cell that shows a glyph in any colour on black reads as that character, others as '?'.
std::string TextRow(const Pixels& pixels, int row);

// What TextRow reads for a row with `text` from `column` (1-40) on and blanks elsewhere.
std::string TextLine(std::string_view text, int column = 1);

// The colours of all lit pixels of text row `row` (1-25); none for a dark row.
std::set<int> RowColours(const Pixels& pixels, int row);

// The key goes down and is queued at `at`.
void PressAt(VirtualHost& host, Micros at, BiosKey key);

}  // namespace flonk
