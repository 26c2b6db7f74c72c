// Which tiles of the picture a host draws again, and the rectangles they make.
#include "host/changed_tiles.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"

namespace flonk {

// A rectangle in a failure as x,y width x height.
static void PrintTo(const Rect& r, std::ostream* os) {
  *os << r.x << ',' << r.y << ' ' << r.width << 'x' << r.height;
}

namespace {

// Pixels drawn into a frame as characters: '#' a pixel that changes, '.' one that stays.
struct Patch {
  // Top left corner of the patch in frame pixels. Neither may be negative, since Draw casts both
  // to an unsigned type.
  int x;
  int y;
  // One string per pixel row, going down from y. The rows may differ in length.
  std::vector<std::string> rows;
};

std::vector<std::string> Block(int width, int height) {
  return std::vector<std::string>(static_cast<std::size_t>(height),
                                  std::string(static_cast<std::size_t>(width), '#'));
}

// Sets colour 14 where the patch has '#' and leaves the other pixels as they were, so several
// patches can be laid over one frame. Nothing is clipped: a row running past the right edge would
// continue at the left of the next one, so a patch has to fit the frame.
void Draw(Pixels& frame, const Patch& patch) {
  for (std::size_t row = 0; row < patch.rows.size(); ++row) {
    for (std::size_t column = 0; column < patch.rows[row].size(); ++column) {
      if (patch.rows[row][column] != '#') continue;
      const std::size_t y = static_cast<std::size_t>(patch.y) + row;
      frame[y * kScreenWidth + static_cast<std::size_t>(patch.x) + column] = 14;
    }
  }
}

const std::vector<Rect> kWhole{{0, 0, kScreenWidth, kScreenHeight}};

struct TilesCase {
  const char* name;
  std::vector<Patch> changes;  // on a black frame
  // Compared as a vector, so the order counts too: by top edge, then from left to right.
  std::vector<Rect> rects;
  friend void PrintTo(const TilesCase& c, std::ostream* os) { *os << c.name; }
};

class ChangedTilesTest : public testing::TestWithParam<TilesCase> {};

TEST_P(ChangedTilesTest, GatherTheChangedTilesIntoRectangles) {
  const TilesCase& c = GetParam();
  ChangedTiles tiles;
  // A new ChangedTiles reports the whole picture. Taking that here, along with a black frame,
  // leaves only the patches to show up in the second TakeRects.
  tiles.Take(Pixels{});
  ASSERT_EQ(tiles.TakeRects(), kWhole) << "the start";
  Pixels frame{};
  for (const Patch& patch : c.changes) Draw(frame, patch);
  tiles.Take(frame);
  EXPECT_EQ(tiles.TakeRects(), c.rects);
  EXPECT_EQ(tiles.Frame(), frame);
}

// The expected rectangles are made of 8x8 tiles. The pixel at (100, 50) is in tile column 12 and
// tile row 6, which gives 96,48 8x8. A run of tiles extends the rectangle above it only when both
// have the same left edge and width; that is why the frame round the picture gives four pieces,
// with heights 8 + 184 + 8 = 200 down each side.
const TilesCase kCases[] = {
    {"nothing changed", {}, {}},
    {"one pixel", {{100, 50, {"#"}}}, {{96, 48, 8, 8}}},
    {"the top left corner", {{0, 0, {"#"}}}, {{0, 0, 8, 8}}},
    {"the bottom right corner", {{319, 199, {"#"}}}, {{312, 192, 8, 8}}},
    {"the corners of four tiles", {{7, 7, {"##", "##"}}}, {{0, 0, 16, 16}}},
    {"tiles side by side make one", {{8, 0, {"#.......#"}}}, {{8, 0, 16, 8}}},
    {"a tile between keeps two apart",
     {{0, 24, {"#...............#"}}},
     {{0, 24, 8, 8}, {16, 24, 8, 8}}},
    {"a piece over two rows of tiles is one", {{20, 30, Block(9, 9)}}, {{16, 24, 16, 16}}},
    {"a wider run below starts another",
     {{0, 7, {"#", "#.......#"}}},
     {{0, 0, 8, 8}, {0, 8, 16, 8}}},
    {"a row of tiles between starts another",
     {{0, 0, {"#"}}, {0, 16, {"#"}}},
     {{0, 0, 8, 8}, {0, 16, 8, 8}}},
    {"two columns grow side by side",
     {{0, 0, Block(1, 16)}, {24, 0, Block(1, 16)}},
     {{0, 0, 8, 16}, {24, 0, 8, 16}}},
    {"the top edge", {{0, 0, Block(kScreenWidth, 1)}}, {{0, 0, 320, 8}}},
    {"the bottom edge", {{0, 199, Block(kScreenWidth, 1)}}, {{0, 192, 320, 8}}},
    {"the left edge", {{0, 0, Block(1, kScreenHeight)}}, {{0, 0, 8, 200}}},
    {"the right edge", {{319, 0, Block(1, kScreenHeight)}}, {{312, 0, 8, 200}}},
    {"a frame round the picture",
     {{0, 0, Block(kScreenWidth, 1)},
      {0, 199, Block(kScreenWidth, 1)},
      {0, 0, Block(1, kScreenHeight)},
      {319, 0, Block(1, kScreenHeight)}},
     {{0, 0, 320, 8}, {0, 8, 8, 184}, {312, 8, 8, 184}, {0, 192, 320, 8}}},
    {"the whole frame", {{0, 0, Block(kScreenWidth, kScreenHeight)}}, kWhole},
};

INSTANTIATE_TEST_SUITE_P(Frames, ChangedTilesTest, testing::ValuesIn(kCases), CaseName<TilesCase>);

TEST(ChangedTilesLifeTest, EverythingAtTheStartAndWhenMarked) {
  ChangedTiles tiles;
  EXPECT_EQ(tiles.TakeRects(), kWhole);
  EXPECT_EQ(tiles.TakeRects(), std::vector<Rect>{}) << "taken";
  tiles.MarkAll();
  EXPECT_EQ(tiles.TakeRects(), kWhole);
}

TEST(ChangedTilesLifeTest, ChangesAddUpUntilTaken) {
  ChangedTiles tiles;
  // Drops the whole-picture mark of the start, which would otherwise cover both single tiles.
  tiles.TakeRects();
  Pixels first{};
  Draw(first, {0, 0, {"#"}});
  Pixels second{};
  Draw(second, {40, 0, {"#"}});
  tiles.Take(first);
  tiles.Take(second);
  // The first pixel is black again, but the tile it was drawn in has to be drawn once more.
  EXPECT_EQ(tiles.TakeRects(), (std::vector<Rect>{{0, 0, 8, 8}, {40, 0, 8, 8}}));
  EXPECT_EQ(tiles.Frame(), second);
}

TEST(ChangedTilesLifeTest, AFrameIsComparedWithTheLastOneTaken) {
  ChangedTiles tiles;
  Pixels frame{};
  Draw(frame, {0, 0, {"#"}});
  tiles.Take(frame);
  // Clears the marks but not the remembered frame, so the same frame taken again finds no
  // difference. Compared with black, its first tile would be reported once more.
  tiles.TakeRects();
  tiles.Take(frame);
  EXPECT_EQ(tiles.TakeRects(), std::vector<Rect>{});
}

}  // namespace
}  // namespace flonk
