/*
 * Checks text output on the 40 x 25 grid by reading the pixels back: ScreenShows compares single
 * glyphs, TextRow turns a whole row into characters, and Cursor tells where the next character
 * goes. Tests set a position and colour, print, and then look at both pixels and cursor. Expected
 * rows are padded to 40 characters, so stray output elsewhere in the row fails too. Tables of
 * cases drive the checks of rounding and ranges, and those that must end the program go through
 * StopsWith. The scroll tests start from a screen of coloured lines, against which each moved
 * pixel can be checked.
 */
#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "screen/number_text.h"
#include "screen_fixture.h"

namespace flonk {
namespace {

using TextTest = ScreenTest;

const Pixels& Px(const Machine& m) {
  return m.screen.Screen();
}

std::string Blanks(std::size_t count) {
  return std::string(count, ' ');
}

TEST_F(TextTest, PrintsAGlyphInTheTextColourOnBlack) {
  // The box in colour 9 shows that a glyph's dark pixels are painted black and not left as they
  // were. The ninth column and row of the picture must still be 9, so nothing spills out of the
  // 8x8 cell.
  m.screen.FillBox(0, 0, 319, 199, 9);
  m.screen.SetTextColour(14);
  m.screen.PrintText("A", LineEnd::No);
  EXPECT_TRUE(ScreenShows(Px(m), 0, 0,
                          {
                              "..YYY...L",
                              ".YY.YY..L",
                              "YY...YY.L",
                              "YYYYYYY.L",
                              "YY...YY.L",
                              "YY...YY.L",
                              "YY...YY.L",
                              "........L",
                              "LLLLLLLLL",
                          }));
  // The host's frame is compared only after ReadKey; no key is queued, so the call has to return
  // without one.
  m.screen.ReadKey();
  EXPECT_EQ(m.host.Shown(), Px(m));
}

TEST_F(TextTest, PrintsFromTheCursorAndEndsTheLineWhenAsked) {
  m.screen.SetTextPosition(3, 5);
  m.screen.PrintText("Flonk", LineEnd::No);
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{3, 10}));
  m.screen.PrintText(" zur Quapp");
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{4, 1}));
  // Row 3 adds up to 4 + 15 + 21 = 40 cells. The second text goes on at column 10, where the first
  // one left the cursor, and its default line end then moves to row 4.
  EXPECT_EQ(TextRow(Px(m), 3), Blanks(4) + "Flonk zur Quapp" + Blanks(21));
}

TEST_F(TextTest, PrintsCodePage437Bytes) {
  m.screen.PrintText(Cp437FromUtf8("Außerhalb Überlauf drücken"));
  // The text has 26 characters, one byte and one cell each in code page 437, which leaves 14
  // blanks. Counted in UTF-8 it would be 29 bytes.
  EXPECT_EQ(TextRow(Px(m), 1), Cp437FromUtf8("Außerhalb Überlauf drücken") + Blanks(14));
}

TEST_F(TextTest, CarriageReturnInTheTextStartsTheNextRow) {
  m.screen.SetTextPosition(5, 10);
  // The carriage return takes no cell itself: AB fills columns 10 and 11 of row 5, and CD starts
  // at column 1 of row 6.
  m.screen.PrintText("AB\rCD", LineEnd::No);
  EXPECT_EQ(TextRow(Px(m), 5), Blanks(9) + "AB" + Blanks(29));
  EXPECT_EQ(TextRow(Px(m), 6), "CD" + Blanks(38));
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{6, 3}));
}

TEST_F(TextTest, ReprintingInAnotherColourLeavesNoOldPixel) {
  m.screen.SetTextColour(14);
  m.screen.PrintText("Hallo");
  m.screen.SetTextPosition(1, 1);
  m.screen.SetTextColour(4);
  m.screen.PrintText("Welt!");
  // Both words have five letters, so the second covers the same cells, x 0 to 39. A pixel still in
  // colour 14 would mean that only the lit pixels of a glyph are written.
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 40; ++x) EXPECT_NE(PixelAt(Px(m), x, y), 14) << x << ", " << y;
  }
  EXPECT_EQ(TextRow(Px(m), 1), "Welt!" + Blanks(35));
}

TEST_F(TextTest, TextInColourZeroLeavesTheCellsBlack) {
  m.screen.FillBox(0, 0, 319, 199, 9);
  m.screen.SetTextColour(0);
  m.screen.PrintText("Wilkommen!", LineEnd::No);
  // Ten characters of 8 pixels cover x 0 to 79; from 80 on the filled colour must remain.
  EXPECT_TRUE(AllColour(Px(m), 0, 0, 79, 7, 0));
  EXPECT_TRUE(AllColour(Px(m), 80, 0, 319, 7, 9));
}

TEST_F(TextTest, TextIgnoresTheViewport) {
  // Text row 1 is pixel rows 0 to 7, wholly above the viewport's top edge at 50, so clipping to
  // the viewport would lose the text.
  m.screen.SetViewport(60, 50, 260, 150);
  m.screen.SetTextPosition(1, 1);
  m.screen.PrintText("Ver. 0.9");
  EXPECT_EQ(TextRow(Px(m), 1), "Ver. 0.9" + Blanks(32));
}

TEST_F(TextTest, RowTwentyFiveTakesText) {
  m.screen.SetTextPosition(25, 31);
  // The ten characters end exactly at column 40. LineEnd::No matters here, since a line end on row
  // 25 scrolls the screen.
  m.screen.PrintText("March 2001", LineEnd::No);
  EXPECT_EQ(TextRow(Px(m), 25), Blanks(30) + "March 2001");
}

struct ColourCase {
  const char* name;
  float colour;
  int taken;
};

class TextColourTest : public ScreenTest, public testing::WithParamInterface<ColourCase> {};

TEST_P(TextColourTest, TakesColoursFrom0To255) {
  m.screen.SetTextColour(GetParam().colour);
  EXPECT_EQ(m.screen.TextColour(), GetParam().taken);
}

INSTANTIATE_TEST_SUITE_P(Table, TextColourTest,
                         testing::Values(ColourCase{"0", 0, 0}, ColourCase{"14", 14, 14},
                                         ColourCase{"255", 255, 255},
                                         ColourCase{"254.5 to the even 254", 254.5f, 254},
                                         ColourCase{"-0.5 to 0", -0.5f, 0},
                                         ColourCase{"255.4 to 255", 255.4f, 255}),
                         CaseName<ColourCase>);

struct BadColour {
  const char* name;
  float colour;
};

class BadTextColourTest : public ScreenTest, public testing::WithParamInterface<BadColour> {};

TEST_P(BadTextColourTest, StopsTheProgram) {
  EXPECT_TRUE(StopsWith([&] { m.screen.SetTextColour(GetParam().colour); },
                        "Unzulässiger Funktionsaufruf"));
  // StopsWith catches the ProgramEnd, so the machine can still be asked for its colour, which must
  // not be the refused one.
  EXPECT_EQ(m.screen.TextColour(), 15);
}

// 255.5 is refused because it rounds to 256, just past the range, while 254.5 in the table above
// rounds down to 254.
INSTANTIATE_TEST_SUITE_P(Table, BadTextColourTest,
                         testing::Values(BadColour{"-1", -1.0f}, BadColour{"256", 256.0f},
                                         BadColour{"255.5 to the even 256", 255.5f},
                                         BadColour{"1000", 1000.0f},
                                         BadColour{"-32768", -32768.0f}),
                         CaseName<BadColour>);

struct PositionCase {
  const char* name;
  float row, column;
  TextCursor cursor;
};

class TextPositionTest : public ScreenTest, public testing::WithParamInterface<PositionCase> {};

TEST_P(TextPositionTest, MovesTheCursor) {
  m.screen.SetTextPosition(GetParam().row, GetParam().column);
  EXPECT_EQ(m.screen.Cursor(), GetParam().cursor);
}

// Row and column round separately, halves to the even number: 2.5 gives row 2 but 3.5 gives column
// 4. 0.6 is below the first row yet rounds to 1, and 40.4 rounds to 40.
INSTANTIATE_TEST_SUITE_P(Table, TextPositionTest,
                         testing::Values(PositionCase{"top left", 1, 1, {1, 1}},
                                         PositionCase{"bottom right", 25, 40, {25, 40}},
                                         PositionCase{"inside", 12, 17, {12, 17}},
                                         PositionCase{"halves to even", 2.5f, 3.5f, {2, 4}},
                                         PositionCase{"nearest", 0.6f, 40.4f, {1, 40}}),
                         CaseName<PositionCase>);

TEST_F(TextTest, RowOnlyKeepsTheColumn) {
  m.screen.SetTextPosition(3, 17);
  m.screen.SetTextPosition(9);
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{9, 17}));
}

TEST_F(TextTest, RowOnlyAfterALineEndStartsAtColumnOne) {
  m.screen.SetTextPosition(3, 17);
  m.screen.PrintText("Hallo");
  m.screen.SetTextPosition(10);
  // The line end after the text has already moved the cursor to row 4, column 1, so the column
  // kept is 1 and not the 17 set before.
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{10, 1}));
}

struct BadPosition {
  const char* name;
  float row, column;
};

class BadTextPositionTest : public ScreenTest, public testing::WithParamInterface<BadPosition> {};

TEST_P(BadTextPositionTest, StopsTheProgram) {
  const BadPosition& c = GetParam();
  m.screen.SetTextPosition(5, 5);
  EXPECT_TRUE(
      StopsWith([&] { m.screen.SetTextPosition(c.row, c.column); }, "Unzulässiger Funktionsaufruf"))
      << c.name;
}

// The limits are 1 to 25 and 1 to 40 after rounding; 0.5 rounds to the even 0 and so is refused
// like row 0.
INSTANTIATE_TEST_SUITE_P(Table, BadTextPositionTest,
                         testing::Values(BadPosition{"row 0", 0, 1}, BadPosition{"row 26", 26, 1},
                                         BadPosition{"column 0", 1, 0},
                                         BadPosition{"column 41", 1, 41},
                                         BadPosition{"row 0.5", 0.5f, 1},
                                         BadPosition{"row -1", -1, 10}),
                         CaseName<BadPosition>);

TEST_F(TextTest, RowOnlyOutsideTheGridStopsTheProgram) {
  for (const float row : {0.0f, 26.0f}) {
    // Each row gets its own machine because the first refused position ends that machine's
    // program. The Enter queued at tick 100 answers the wait at the end.
    Machine fresh;
    fresh.screen.SetScreenMode(13);
    fresh.host.PressAtTick(100, Key::Enter);
    EXPECT_THROW(fresh.screen.SetTextPosition(row), ProgramEnd) << row;
  }
}

TEST_F(TextTest, ACharacterBeyondColumnFortyGoesToTheNextRow) {
  m.screen.SetTextPosition(2, 38);
  m.screen.PrintText("ABC", LineEnd::No);
  // Column 41 is a cursor state of its own: the row is full, but the move to the next row waits
  // for another character. D then goes to row 3, column 1 and leaves the cursor at column 2.
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{2, 41}));
  EXPECT_EQ(TextRow(Px(m), 3), Blanks(40));
  m.screen.PrintText("D", LineEnd::No);
  EXPECT_EQ(TextRow(Px(m), 2), Blanks(37) + "ABC");
  EXPECT_EQ(TextRow(Px(m), 3), "D" + Blanks(39));
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{3, 2}));
}

TEST_F(TextTest, AFullRowAndALineEndLeaveNoEmptyRow) {
  // Forty characters leave the cursor at column 41 of row 1. The line end turns that into row 2,
  // column 1; wrapping at once would have put the y on row 3.
  m.screen.PrintText(std::string(40, 'x'));
  m.screen.PrintText("y");
  EXPECT_EQ(TextRow(Px(m), 1), std::string(40, 'x'));
  EXPECT_EQ(TextRow(Px(m), 2), "y" + Blanks(39));
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{3, 1}));
}

class ScrollTest : public ScreenTest {
 protected:
  // Every pixel row in a colour of its own, graphics that the scroll has to move as they are.
  ScrollTest() {
    // Row y gets colour y + 1, so the rows run from 1 to 200. None is 0, the colour of the row
    // that a scroll clears, and none is 250, the colour of the single pixel that marks a place
    // within its row.
    for (int y = 0; y < kScreenHeight; ++y) {
      m.screen.DrawLine(0, static_cast<float>(y), 319, static_cast<float>(y),
                        static_cast<float>(y + 1));
    }
    m.screen.PlotPixel(5, 100, 250);
    // Taken by value after the drawing is done, since Px refers to the live screen that the scroll
    // changes.
    before = Px(m);
  }

  void ExpectScrolledOnce() {
    // Rows 0 to 183 take over what stood 8 pixels lower, in 8 to 191. Rows 184 to 191, the new
    // text row 24, turn black, and text row 25 from 192 on stays put with its colours 193 to 200.
    for (int y = 0; y < 184; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        ASSERT_EQ(PixelAt(Px(m), x, y), PixelAt(before, x, y + 8)) << x << ", " << y;
      }
    }
    EXPECT_TRUE(AllColour(Px(m), 0, 184, 319, 191, 0));
    for (int y = 192; y < kScreenHeight; ++y) EXPECT_TRUE(AllColour(Px(m), 0, y, 319, y, y + 1));
    EXPECT_EQ(m.screen.Cursor(), (TextCursor{24, 1}));
  }

  Pixels before{};
};

TEST_F(ScrollTest, ALineEndOnRow24MovesTheUpper192PixelRowsUp) {
  m.screen.SetTextPosition(24, 40);
  // The empty text draws no glyph, so the whole picture can be compared with the one before. The
  // marked pixel moves from y 100 to 92.
  m.screen.PrintText("", LineEnd::Yes);
  ExpectScrolledOnce();
  EXPECT_EQ(PixelAt(Px(m), 5, 92), 250);
  m.screen.ReadKey();
  EXPECT_EQ(m.host.Shown(), Px(m));
}

TEST_F(ScrollTest, ALineEndOnRow25ScrollsTheSameWay) {
  // The cursor ends on row 24 even when it started on row 25, which itself does not move.
  m.screen.SetTextPosition(25, 3);
  m.screen.PrintText("", LineEnd::Yes);
  ExpectScrolledOnce();
}

TEST_F(ScrollTest, ACarriageReturnOnRow24Scrolls) {
  m.screen.SetTextPosition(24, 1);
  // With LineEnd::No the carriage return is the only cause of a scroll, and it must scroll exactly
  // once.
  m.screen.PrintText("\r", LineEnd::No);
  ExpectScrolledOnce();
}

TEST_F(ScrollTest, WrappingOnRow24Scrolls) {
  m.screen.SetTextPosition(24, 40);
  m.screen.PrintText("AB", LineEnd::No);
  // A went to row 24, column 40, and moved up with everything else; B starts the new row 24.
  EXPECT_EQ(TextRow(Px(m), 23).back(), 'A');
  EXPECT_EQ(TextRow(Px(m), 24), "B" + Blanks(39));
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{24, 2}));
}

TEST_F(TextTest, TextOnRow24IsScrolledUpByALineEnd) {
  m.screen.SetTextPosition(24, 1);
  // The default line end scrolls at once, so the 27 characters are found on row 23 and row 24 is
  // empty again.
  m.screen.PrintText("Korrigieren Sie die Eingabe");
  EXPECT_EQ(TextRow(Px(m), 23), "Korrigieren Sie die Eingabe" + Blanks(13));
  EXPECT_EQ(TextRow(Px(m), 24), Blanks(40));
}

struct NumberCase {
  const char* name;
  float value;
  const char* printed;
};

class PrintNumberTest : public ScreenTest, public testing::WithParamInterface<NumberCase> {};

TEST_P(PrintNumberTest, PrintsTheNumberTextAndABlank) {
  const NumberCase& c = GetParam();
  m.screen.FillBox(0, 0, 319, 199, 9);
  m.screen.SetTextPosition(7, 3);
  m.screen.PrintNumber(c.value);
  // The expected text includes the sign's place and the blank after the number: 7 prints as three
  // characters and moves the cursor from column 3 to 6.
  const std::string printed = c.printed;
  EXPECT_EQ(TextRow(Px(m), 7).substr(2, printed.size()), printed);
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{7, 3 + static_cast<int>(printed.size())}));
  // The top left pixel of the next cell must keep the fill colour. For 7 that is x 8 * (2 + 3) =
  // 40, and y 48 is the top of text row 7.
  EXPECT_EQ(PixelAt(Px(m), 8 * (2 + static_cast<int>(printed.size())), 48), 9);  // no more
}

INSTANTIATE_TEST_SUITE_P(Table, PrintNumberTest,
                         testing::Values(NumberCase{"7", 7, " 7 "}, NumberCase{"42", 42, " 42 "},
                                         NumberCase{"0.5", 0.5f, " .5 "},
                                         NumberCase{"-2.5", -2.5f, "-2.5 "},
                                         NumberCase{"12345678", 12345678, " 1.234568E+07 "},
                                         NumberCase{"0", 0, " 0 "}),
                         CaseName<NumberCase>);

}  // namespace
}  // namespace flonk
