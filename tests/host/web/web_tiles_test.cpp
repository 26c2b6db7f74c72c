// Which tiles of the picture the page draws again, and the rectangles they make.
#include "host/web/web_tiles.h"

#include <gtest/gtest.h>

#include <vector>

#include "case_name.h"

namespace flonk {
namespace {

// Bit n of `tiles` stands for the tile over pixels 8n to 8n+7. Pixel 319 is in tile 319 / 8 = 39,
// the last of the row.
struct ChangeCase {
  const char* name;
  std::vector<int> xs;  // pixels of row 5 changed
  TileRow tiles;
};

class ChangedTilesTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(ChangedTilesTest, NameTheTilesOfTheChangedPixels) {
  const ChangeCase& c = GetParam();
  Pixels before{};
  Pixels now{};
  // 14 is just a value other than the 0 both pictures start with. The row given to
  // ChangedTilesOfRow is a row of pixels, not of tiles.
  for (const int x : c.xs) now[5 * kScreenWidth + x] = 14;
  EXPECT_EQ(ChangedTilesOfRow(now, before, 5), c.tiles);
  EXPECT_EQ(ChangedTilesOfRow(now, before, 4), 0u) << "another row";
}

const ChangeCase kChanges[] = {
    {"nothing", {}, 0},
    {"the first pixel", {0}, 1},
    {"the last pixel of the first tile", {7}, 1},
    {"the first of the second", {8}, 2},
    {"the last pixel of the row", {319}, TileRow{1} << 39},
    {"two tiles apart", {3, 20}, 0b101},
};

INSTANTIATE_TEST_SUITE_P(Rows, ChangedTilesTest, testing::ValuesIn(kChanges), CaseName<ChangeCase>);

// Rectangles are in pixels, as x, y, width and height. Bit 3 in tile row 2 gives x = 3 * 8 = 24
// and y = 2 * 8 = 16.
struct RectsCase {
  const char* name;
  std::vector<std::pair<int, TileRow>> rows;  // changed tiles of rows of tiles
  std::vector<Rect> rects;
};

class TileRectsTest : public testing::TestWithParam<RectsCase> {};

// The rectangles are compared as a list, so their order counts too: from top to bottom, and from
// left to right where they start in the same row.
TEST_P(TileRectsTest, GatherTheTilesIntoRectangles) {
  const RectsCase& c = GetParam();
  ChangedTiles tiles{};
  for (const auto& [row, bits] : c.rows) tiles[static_cast<std::size_t>(row)] = bits;
  EXPECT_EQ(TileRects(tiles), c.rects);
}

// A run grows downwards only while the next row has exactly the same run. 0b11 over 0b111
// therefore stays two rectangles, although they overlap in two columns.
const RectsCase kRects[] = {
    {"nothing changed", {}, {}},
    {"one tile", {{2, 0b1000}}, {{24, 16, 8, 8}}},
    {"tiles side by side make one", {{0, 0b0110}}, {{8, 0, 16, 8}}},
    {"the last tile of the last row", {{24, TileRow{1} << 39}}, {{312, 192, 8, 8}}},
    {"two pieces in one row stay apart", {{3, 0b10001}}, {{0, 24, 8, 8}, {32, 24, 8, 8}}},
    {"the same run below grows the rectangle",
     {{4, 0b11}, {5, 0b11}, {6, 0b11}},
     {{0, 32, 16, 24}}},
    {"a different run below starts another",
     {{4, 0b11}, {5, 0b111}},
     {{0, 32, 16, 8}, {0, 40, 24, 8}}},
    {"a gap of a row starts another", {{1, 0b1}, {3, 0b1}}, {{0, 8, 8, 8}, {0, 24, 8, 8}}},
    {"two columns grow side by side", {{0, 0b1001}, {1, 0b1001}}, {{0, 0, 8, 16}, {24, 0, 8, 16}}},
    {"the whole picture is one",
     {},  // filled in below
     {{0, 0, kScreenWidth, kScreenHeight}}},
};

std::vector<RectsCase> AllRectsCases() {
  std::vector<RectsCase> cases(std::begin(kRects), std::end(kRects));
  // Fills the case of the whole picture, which has to stay the last entry of kRects for back() to
  // reach it.
  for (int row = 0; row < kTileRows; ++row) cases.back().rows.push_back({row, kWholeTileRow});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Tiles, TileRectsTest, testing::ValuesIn(AllRectsCases()),
                         CaseName<RectsCase>);

}  // namespace
}  // namespace flonk
