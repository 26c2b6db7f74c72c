/*
 * Checks the images LoadPictures makes and what it leaves behind on the screen. The fixture loads
 * everything once per test into `pictures`. The tests then compare pieces and creature frames with
 * pictures drawn in characters, and letters with the glyphs of the font. Because the loader draws
 * on the visible screen, the last two tests also pin the text colour, the cursor and the pixels
 * that remain.
 */
#include "pictures/load_pictures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "machine.h"
#include "screen/font.h"

namespace flonk {
namespace {

// The leftmost pixel is the highest bit of the row's byte: x = 0 looks at bit 7 and x = 7 at bit
// 0.
bool GlyphLit(char character, int x, int y) {
  const Glyph& glyph = Font()[static_cast<std::uint8_t>(character)];
  return ((glyph[static_cast<std::size_t>(y)] >> (7 - x)) & 1) != 0;
}

bool GlyphEmpty(char character) {
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      if (GlyphLit(character, x, y)) return false;
    }
  }
  return true;
}

// The colour of pixel (x, y) of a cell that shows `character` in `colour` on 0.
int GlyphColour(char character, int colour, int x, int y) {
  return GlyphLit(character, x, y) ? colour : 0;
}

using Picture = std::initializer_list<std::string_view>;

// A Picture only refers to its rows, and copying it into a table of cases does not copy them. The
// rows last because these lists are defined at namespace scope.
const Picture kMarker{
    "Y......Y", ".Y....Y.", "..Y..Y..", "...YY...", "...YY...", "..Y..Y..", ".Y....Y.", "Y......Y",
};
const Picture kCircle{
    "..RRRR..", ".R....R.", "R......R", "R......R", "R......R", "R......R", ".R....R.", "..RRRR..",
};
// The creature as the tables draw it, all 14 rows; the frames keep rows 0-11.
const Picture kMouthClosed{
    "....YY....", "..YYYYYY..", ".YYYYYYYY.", ".YYYYYWYY.", "YYYYYWBWYY",
    "YYYYYYWYYY", "YYYYYYYYYY", "YYYYYYYYYY", ".YYYYYYYY.", ".YYYYYYYY.",
    "..YYYYYY..", "...YYYY...", "....YY....", "..........",
};
// Rows 12 and 13 never reach a frame, but they are needed for the test of what stays on the
// screen, where all 14 rows are seen.
const Picture kMouthOpen{
    "....YY....", "..YYWYYY..", ".YYWBWY...", ".YYYWY....", "YYYYY.....",
    "YYYY......", "YYY.......", "YYY.......", ".YYY......", ".YYYYY....",
    "..YYYYYYY.", "...YYYYY..", "....YYY...", "....YY....",
};

int LegendColour(char symbol) {
  // at() throws for a symbol the legend lacks, so a slip in a drawn picture fails the test instead
  // of passing as black.
  return StandardLegend().at(symbol);
}

class LoadPicturesTest : public testing::Test {
 protected:
  void SetUp() override {
    m.host.SetTimeLimit(std::chrono::minutes(5));
    // Set before loading, since LoadPictures draws on this screen.
    m.screen.SetScreenMode(13);
    LoadPictures(m.screen, pictures);
  }

  Machine m;
  Pictures pictures;
};

TEST_F(LoadPicturesTest, PiecesAreTheMarkerAndTheRing) {
  const struct {
    const char* name;
    std::size_t index;
    Picture picture;
  } cases[] = {{"marker", 0, kMarker}, {"circle", 1, kCircle}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SpriteImage& image = pictures.PieceImages[c.index];
    EXPECT_EQ(image.Width(), 8);
    EXPECT_EQ(image.Height(), 8);
    EXPECT_TRUE(ImageShows(image, c.picture));

    // Put over a coloured ground, the black pixels of the image show as black.
    m.screen.FillBox(40, 50, 60, 70, 9);
    // The image covers x 45 to 52 and y 55 to 62. The four checks at the end look at the strips
    // above, below, left and right of it, which must have kept colour 9.
    m.screen.PutImage(45, 55, image, PutAction::Copy);
    EXPECT_TRUE(ScreenShows(m.screen.Screen(), 45, 55, c.picture));
    EXPECT_TRUE(AllColour(m.screen.Screen(), 40, 50, 60, 54, 9));
    EXPECT_TRUE(AllColour(m.screen.Screen(), 40, 63, 60, 70, 9));
    EXPECT_TRUE(AllColour(m.screen.Screen(), 40, 55, 44, 62, 9));
    EXPECT_TRUE(AllColour(m.screen.Screen(), 53, 55, 60, 62, 9));
  }
}

TEST_F(LoadPicturesTest, CreatureFramesAre12By12WithoutTheBottomTip) {
  const struct {
    std::size_t frame;
    Picture table;
  } cases[] = {{1, kMouthClosed}, {2, kMouthOpen}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frame);
    const SpriteImage& image = pictures.CreatureFrames[c.frame];
    ASSERT_EQ(image.Width(), 12);
    ASSERT_EQ(image.Height(), 12);
    for (int y = 0; y < 12; ++y) {
      const std::string_view row = c.table.begin()[y];
      for (int x = 0; x < 12; ++x) {
        // The drawn rows are 10 wide and the frames 12, so columns 10 and 11 must be 0.
        const int expected = x < 10 ? LegendColour(row[static_cast<std::size_t>(x)]) : 0;
        EXPECT_EQ(image.Pixel(x, y), expected) << "pixel (" << x << ", " << y << ")";
      }
    }
  }
}

TEST_F(LoadPicturesTest, LettersAreTheTitlesGlyphsInTheirColours) {
  const struct {
    std::size_t index;
    char character;
    int colour;
  } letters[] = {
      {1, 'F', 14}, {2, 'l', 14}, {3, 'o', 14}, {4, 'n', 14}, {5, 'k', 14},
      {6, ' ', 0},  {7, 'z', 1},  {8, 'u', 1},  {9, 'r', 1},  {10, ' ', 0},
      {11, 'Q', 4}, {12, 'u', 4}, {13, 'a', 4}, {14, 'p', 4}, {15, 'p', 4},
  };
  for (const auto& letter : letters) {
    SCOPED_TRACE(letter.index);
    // A blank font would make every image pass as a blank.
    if (letter.character != ' ') {
      // Stops the test if the font has no pixels for a letter, as the comparison below would then
      // hold for an empty image.
      ASSERT_FALSE(GlyphEmpty(letter.character));
    }
    const SpriteImage& image = pictures.LetterImages[letter.index];
    ASSERT_EQ(image.Width(), 8);
    ASSERT_EQ(image.Height(), 8);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(image.Pixel(x, y), GlyphColour(letter.character, letter.colour, x, y))
            << "pixel (" << x << ", " << y << ")";
      }
    }
  }
}

TEST_F(LoadPicturesTest, LeavesTheLastLettersColourAndTheCursorBelowIt) {
  // 4 is the colour of the closing 'p'. The letter fills the top left cell, so the cursor stands
  // at the start of the second text row.
  EXPECT_EQ(m.screen.TextColour(), 4);
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{2, 1}));
}

TEST_F(LoadPicturesTest, LeavesTheOpenMouthOnScreenUnderTheLastLetter) {
  const Pixels& screen = m.screen.Screen();
  for (int y = 0; y < 14; ++y) {
    const std::string_view row = kMouthOpen.begin()[y];
    for (int x = 0; x < 10; ++x) {
      // The letter's cell hides the creature completely: where the 'p' has no pixel the screen is
      // 0, not the creature's colour. Outside these 8 by 8 pixels the creature still shows, for
      // example at (8, 10).
      const int expected = x < 8 && y < 8 ? GlyphColour('p', 4, x, y)
                                          : LegendColour(row[static_cast<std::size_t>(x)]);
      EXPECT_EQ(PixelAt(screen, x, y), expected) << "pixel (" << x << ", " << y << ")";
    }
  }
  // The rest of the screen must be 0, first to the right of the creature and then below it.
  EXPECT_TRUE(AllColour(screen, 10, 0, kScreenWidth - 1, 13, 0));
  EXPECT_TRUE(AllColour(screen, 0, 14, kScreenWidth - 1, kScreenHeight - 1, 0));
}

}  // namespace
}  // namespace flonk
