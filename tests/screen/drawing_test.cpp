/*
 * Drives the screen's drawing calls and compares the pixels they leave with expected ones. The
 * tests draw on the fixture's machine, or on one of their own, and read the 320 by 200 picture
 * back through Px: as rectangles of one colour, as small letter pictures or as counts over the
 * whole screen. A count catches stray pixels that a look at the expected place would miss. The
 * viewport is state that lasts between calls: it shifts and clips later drawing until it is reset
 * or the screen mode is set again. Some tests read a key before they compare the host's picture,
 * since that read passes the drawing on.
 */
#include <gtest/gtest.h>

#include "case_name.h"
#include "screen_fixture.h"

namespace flonk {
namespace {

using DrawingTest = ScreenTest;

const Pixels& Px(const Machine& m) {
  return m.screen.Screen();
}

// Counts over the whole screen, so together with a check of the expected place it shows that no
// other pixel took the colour.
int CountColour(const Pixels& pixels, int colour) {
  int count = 0;
  for (const std::uint8_t pixel : pixels) count += pixel == colour;
  return count;
}

TEST_F(DrawingTest, ScreenModeStartsBlackWithWhiteTextAtTheTopLeft) {
  // Pixels, text colour, cursor and viewport are all changed first, so a mode change that forgot
  // one of them fails below.
  m.screen.FillBox(0, 0, 319, 199, 14);
  m.screen.SetTextColour(4);
  m.screen.SetTextPosition(10, 20);
  m.screen.SetViewport(10, 10, 100, 100);

  m.screen.SetScreenMode(13);

  EXPECT_TRUE(AllColour(Px(m), 0, 0, 319, 199, 0));
  EXPECT_EQ(m.screen.TextColour(), 15);
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{1, 1}));
  EXPECT_EQ(m.screen.CurrentViewport(), Viewport{});
  m.screen.ReadKey();
  EXPECT_EQ(m.host.Shown(), Px(m));
}

TEST_F(DrawingTest, ClearScreenWithoutViewportClearsAllAndHomesTheCursor) {
  m.screen.FillBox(0, 0, 319, 199, 9);
  m.screen.SetTextPosition(12, 7);

  m.screen.ClearScreen();

  EXPECT_TRUE(AllColour(Px(m), 0, 0, 319, 199, 0));
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{1, 1}));
}

TEST_F(DrawingTest, ClearScreenWithViewportClearsOnlyItsInside) {
  m.screen.FillBox(0, 0, 319, 199, 9);
  // The fifth argument is the colour of a border, drawn one pixel outside the rectangle: columns
  // 59 and 261, rows 49 and 151.
  m.screen.SetViewport(60, 50, 260, 150, 14);
  m.screen.SetTextPosition(12, 7);

  m.screen.ClearScreen();

  EXPECT_TRUE(AllColour(Px(m), 60, 50, 260, 150, 0));
  // The border and everything around it stay.
  EXPECT_TRUE(AllColour(Px(m), 59, 49, 261, 49, 14));
  EXPECT_TRUE(AllColour(Px(m), 59, 151, 261, 151, 14));
  EXPECT_TRUE(AllColour(Px(m), 59, 50, 59, 150, 14));
  EXPECT_TRUE(AllColour(Px(m), 261, 50, 261, 150, 14));
  EXPECT_TRUE(AllColour(Px(m), 0, 0, 319, 48, 9));
  EXPECT_TRUE(AllColour(Px(m), 0, 152, 319, 199, 9));
  EXPECT_TRUE(AllColour(Px(m), 0, 49, 58, 151, 9));
  EXPECT_TRUE(AllColour(Px(m), 262, 49, 319, 151, 9));
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{12, 7}));
}

// A viewport as large as the screen still counts as set: the clear blackens every pixel but leaves
// the cursor at (12, 7). After a reset or a mode change the same clear sends it home to (1, 1).
TEST_F(DrawingTest, ClearScreenKnowsAViewportByItsSettingNotItsSize) {
  const struct {
    const char* name;
    void (*after)(ScreenFacility&);  // following SetViewport(0, 0, 319, 199)
    TextCursor cursor;
  } cases[] = {
      {"a viewport of the whole screen is still set", [](ScreenFacility&) {}, {12, 7}},
      {"reset", [](ScreenFacility& s) { s.ResetViewport(); }, {1, 1}},
      {"ended by the screen mode", [](ScreenFacility& s) { s.SetScreenMode(13); }, {1, 1}},
  };
  for (const auto& c : cases) {
    // A new machine for each case, so that no viewport or cursor carries over from the one before.
    Machine machine;
    machine.screen.SetScreenMode(13);
    machine.screen.FillBox(0, 0, 319, 199, 9);
    machine.screen.SetViewport(0, 0, 319, 199);
    c.after(machine.screen);
    machine.screen.SetTextPosition(12, 7);

    machine.screen.ClearScreen();

    EXPECT_TRUE(AllColour(Px(machine), 0, 0, 319, 199, 0)) << c.name;
    EXPECT_EQ(machine.screen.Cursor(), c.cursor) << c.name;
  }
}

struct PlotCase {
  const char* name;
  float x, y, colour;
  int screenX, screenY, shown;
};

// Coordinates and colours round to the nearest whole number, halves to the even one: 2.5 gives 2,
// 3.5 gives 4 and 9.5 gives 10. The colour then keeps its low 8 bits, so 256 + 14 shows as 14 and
// -1 as 255.
const PlotCase kPlotCases[] = {
    {"whole numbers", 10, 20, 14, 10, 20, 14},
    {"halves go to the even neighbour", 2.5f, 3.5f, 4, 2, 4, 4},
    {"nearest whole number", 6.4f, 6.6f, 4, 6, 7, 4},
    {"the colour's low 8 bits", 0, 0, 256 + 14, 0, 0, 14},
    {"a negative colour", 319, 199, -1, 319, 199, 255},
    {"a colour that rounds", 100, 100, 9.5f, 100, 100, 10},
};

class PlotPixelTest : public ScreenTest, public testing::WithParamInterface<PlotCase> {};

TEST_P(PlotPixelTest, SetsOnePixel) {
  const PlotCase& c = GetParam();
  m.screen.PlotPixel(c.x, c.y, c.colour);
  EXPECT_EQ(PixelAt(Px(m), c.screenX, c.screenY), c.shown) << c.name;
  // The plotted pixel must be the only one missing from the black, so a case whose shown colour is
  // 0 would fail here.
  EXPECT_EQ(CountColour(Px(m), 0), kScreenWidth * kScreenHeight - 1) << c.name;
  // The host has it by the time the program next looks at the keyboard.
  m.screen.ReadKey();
  EXPECT_EQ(m.host.Shown(), Px(m));
}

INSTANTIATE_TEST_SUITE_P(Table, PlotPixelTest, testing::ValuesIn(kPlotCases), CaseName<PlotCase>);

TEST_F(DrawingTest, PlotPixelIsRelativeToTheViewportAndSkipsWhatLiesOutside) {
  m.screen.SetViewport(60, 50, 260, 150);
  m.screen.PlotPixel(0, 0, 14);
  // The viewport is 201 by 101 pixels, so (200, 100) is its last point and lands on (260, 150).
  m.screen.PlotPixel(200, 100, 4);
  EXPECT_EQ(PixelAt(Px(m), 60, 50), 14);
  EXPECT_EQ(PixelAt(Px(m), 260, 150), 4);

  // A copy, because Px refers to the live picture and would change with the drawing below.
  const Pixels before = Px(m);
  // Here (-60, -50) and (259, 149) are the screen's own corners (0, 0) and (319, 199): on the
  // screen but outside the viewport, so they are skipped too.
  const struct {
    float x, y;
  } outside[] = {{-1, 0}, {0, -1}, {201, 0}, {0, 101}, {-60, -50}, {259, 149}, {-1000, 5000}};
  for (const auto& point : outside) m.screen.PlotPixel(point.x, point.y, 10);
  EXPECT_EQ(Px(m), before);
}

TEST_F(DrawingTest, PlotPixelOffTheScreenIsSkipped) {
  for (const float x : {-1.0f, 320.0f, 32767.0f, -32768.0f}) m.screen.PlotPixel(x, 0, 10);
  for (const float y : {-1.0f, 200.0f}) m.screen.PlotPixel(0, y, 10);
  EXPECT_TRUE(AllColour(Px(m), 0, 0, 319, 199, 0));
}

struct LineCase {
  const char* name;
  float x1, y1, x2, y2;
  // One string a row, Y for colour 14 and a dot for black. The list does not own its strings, and
  // copies of a case share them, so the table has to outlive the tests.
  std::initializer_list<std::string_view> picture;  // from (0, 0)
};

// The longer direction advances one pixel at a time and the other is rounded. From (0, 0) to (5,
// 2) y runs 0, 0.4, 0.8, 1.2, 1.6, 2, which gives the rows 0, 0, 1, 1, 2, 2.
const LineCase kLineCases[] = {
    {"horizontal, both ends", 1, 1, 4, 1, {"......", ".YYYY.", "......"}},
    {"horizontal, reversed", 4, 1, 1, 1, {"......", ".YYYY.", "......"}},
    {"vertical", 1, 0, 1, 2, {".Y.", ".Y.", ".Y.", "..."}},
    {"vertical, reversed", 1, 2, 1, 0, {".Y.", ".Y.", ".Y.", "..."}},
    {"a single point", 2, 2, 2, 2, {"....", "....", "..Y.", "...."}},
    {"diagonal", 0, 0, 3, 3, {"Y...", ".Y..", "..Y.", "...Y"}},
    {"rising", 0, 3, 3, 0, {"...Y", "..Y.", ".Y..", "Y..."}},
    {"shallow", 0, 0, 5, 2, {"YY....", "..YY..", "....YY"}},
    {"steep", 0, 0, 1, 3, {"Y.", "Y.", ".Y", ".Y"}},
};

class DrawLineTest : public ScreenTest, public testing::WithParamInterface<LineCase> {};

TEST_P(DrawLineTest, DrawsTheLine) {
  const LineCase& c = GetParam();
  m.screen.DrawLine(c.x1, c.y1, c.x2, c.y2, 14);
  EXPECT_TRUE(ScreenShows(Px(m), 0, 0, c.picture)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, DrawLineTest, testing::ValuesIn(kLineCases), CaseName<LineCase>);

TEST_F(DrawingTest, DrawLineIsClippedToTheViewport) {
  // Four by three pixels, so the horizontal line keeps columns 10 to 13 of row 11 and the vertical
  // one rows 10 to 12 of column 12. The vertical line is drawn second and wins the crossing at
  // (12, 11).
  m.screen.SetViewport(10, 10, 13, 12);
  m.screen.DrawLine(-5, 1, 20, 1, 14 + 256);
  m.screen.DrawLine(2, -5, 2, 20, 10);
  EXPECT_TRUE(ScreenShows(Px(m), 8, 9,
                          {
                              "........",
                              "....G...",
                              "..YYGY..",
                              "....G...",
                              "........",
                          }));
}

TEST_F(DrawingTest, DrawLineFromFarOffTheScreen) {
  m.screen.DrawLine(-30000, 5, 30000, 5, 9);
  EXPECT_TRUE(AllColour(Px(m), 0, 5, 319, 5, 9));
  // Of the line's 60001 pixels just the 320 on the screen may appear, and none of the others may
  // wrap round into another row.
  EXPECT_EQ(CountColour(Px(m), 9), kScreenWidth);
}

TEST_F(DrawingTest, FillBoxFillsBothCornersIncluded) {
  m.screen.FillBox(0, 0, 8, 8, 4);
  EXPECT_TRUE(AllColour(Px(m), 0, 0, 8, 8, 4));
  // Columns and rows 0 to 8 are nine each, and 9 * 9 = 81.
  EXPECT_EQ(CountColour(Px(m), 4), 81);
}

TEST_F(DrawingTest, FillBoxCornersInAnyOrderFillTheSamePixels) {
  const struct {
    float x1, y1, x2, y2;
  } orders[] = {{10, 20, 15, 23}, {15, 23, 10, 20}, {10, 23, 15, 20}, {15, 20, 10, 23}};
  for (const auto& box : orders) {
    // Blackens the box of the previous order, which would otherwise satisfy the checks by itself.
    m.screen.SetScreenMode(13);
    m.screen.FillBox(box.x1, box.y1, box.x2, box.y2, 10);
    EXPECT_TRUE(AllColour(Px(m), 10, 20, 15, 23, 10));
    EXPECT_EQ(CountColour(Px(m), 10), 24);
  }
}

TEST_F(DrawingTest, FillBoxPartlyOutsideTheViewportFillsOnlyItsInside) {
  m.screen.SetViewport(100, 100, 109, 104);
  // On the screen this box runs from (97, 102) to (104, 110); the viewport leaves columns 100 to
  // 104 and rows 102 to 104, 5 * 3 = 15 pixels.
  m.screen.FillBox(-3, 2, 4, 10, 11);
  EXPECT_TRUE(ScreenShows(Px(m), 98, 100,
                          {
                              "............",
                              "............",
                              "..AAAAA.....",
                              "..AAAAA.....",
                              "..AAAAA.....",
                              "............",
                          }));
  EXPECT_EQ(CountColour(Px(m), 11), 15);
}

TEST_F(DrawingTest, FillBoxOffTheScreenChangesNothing) {
  m.screen.FillBox(-20, -20, -1, 300, 3);
  m.screen.FillBox(320, 0, 400, 10, 3);
  // This box overlaps the screen's corner by 5 by 5 pixels. The count of 25 also shows that the
  // two boxes before it, wholly off the screen, left nothing.
  m.screen.FillBox(315, 195, 400, 300, 3);
  EXPECT_TRUE(AllColour(Px(m), 315, 195, 319, 199, 3));
  EXPECT_EQ(CountColour(Px(m), 3), 25);
}

struct ViewportCase {
  const char* name;
  float x1, y1, x2, y2;
  Viewport expected;
};

// The last two expected numbers equal the top-left corner, whichever way the corners were given.
// Halves round to even here as well: 10.5 gives 10 and 11.5 gives 12.
const ViewportCase kViewportCases[] = {
    {"corners in order", 60, 50, 260, 150, {60, 50, 260, 150, 60, 50}},
    {"corners swapped", 260, 150, 60, 50, {60, 50, 260, 150, 60, 50}},
    {"other diagonal", 60, 150, 260, 50, {60, 50, 260, 150, 60, 50}},
    {"the whole screen", 319, 199, 0, 0, {0, 0, 319, 199, 0, 0}},
    {"rounded", 10.5f, 11.5f, 20.4f, 30.6f, {10, 12, 20, 31, 10, 12}},
};

class SetViewportTest : public ScreenTest, public testing::WithParamInterface<ViewportCase> {};

TEST_P(SetViewportTest, TakesTheRectangleBetweenTheCorners) {
  const ViewportCase& c = GetParam();
  m.screen.SetViewport(c.x1, c.y1, c.x2, c.y2);
  EXPECT_EQ(m.screen.CurrentViewport(), c.expected) << c.name;
  // Without a border colour, setting a viewport draws nothing.
  EXPECT_TRUE(AllColour(Px(m), 0, 0, 319, 199, 0)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, SetViewportTest, testing::ValuesIn(kViewportCases),
                         CaseName<ViewportCase>);

TEST_F(DrawingTest, ViewportBorderLiesOnePixelOutsideAndLeavesTheInside) {
  m.screen.FillBox(0, 0, 319, 199, 9);
  // The x corners come swapped; the inside is columns 10 to 12 and rows 11 to 13. The border is
  // the ring from (9, 10) to (13, 14), in the colour's low 8 bits, 14.
  m.screen.SetViewport(12, 11, 10, 13, 256 + 14);
  EXPECT_TRUE(ScreenShows(Px(m), 8, 9,
                          {
                              "LLLLLLL",
                              "LYYYYYL",
                              "LYLLLYL",
                              "LYLLLYL",
                              "LYLLLYL",
                              "LYYYYYL",
                              "LLLLLLL",
                          }));
  m.screen.ReadKey();
  EXPECT_EQ(m.host.Shown(), Px(m));
}

TEST_F(DrawingTest, ViewportBorderIsCutOnlyByTheScreenEdges) {
  // The left and top borders would lie at -1 and are lost; the right one at column 4 and the
  // bottom one at row 3 remain and meet at (4, 3).
  m.screen.SetViewport(0, 0, 3, 2, 10);
  EXPECT_TRUE(ScreenShows(Px(m), 0, 0,
                          {
                              "....G.",
                              "....G.",
                              "....G.",
                              "GGGGG.",
                              "......",
                          }));
  // With the whole screen as viewport all four borders fall outside it.
  m.screen.SetViewport(0, 0, 319, 199, 4);
  EXPECT_EQ(CountColour(Px(m), 4), 0);
}

TEST_F(DrawingTest, ResetViewportGivesBackTheWholeScreen) {
  m.screen.SetViewport(60, 50, 260, 150);
  m.screen.ResetViewport();
  EXPECT_EQ(m.screen.CurrentViewport(), Viewport{});
  // With the viewport still set, this point would land on (60, 50) and the box below would be
  // clipped away.
  m.screen.PlotPixel(0, 0, 14);
  m.screen.FillBox(318, 198, 319, 199, 4);
  EXPECT_EQ(PixelAt(Px(m), 0, 0), 14);
  EXPECT_TRUE(AllColour(Px(m), 318, 198, 319, 199, 4));
}

struct BadViewportCase {
  const char* name;
  float x1, y1, x2, y2;
};

// Equal corners in either direction are refused, so a viewport is at least two pixels wide and
// high.
const BadViewportCase kBadViewports[] = {
    {"x1 = x2", 60, 50, 60, 150},    {"y1 = y2", 60, 50, 260, 50},
    {"x below 0", -1, 50, 260, 150}, {"x above 319", 60, 50, 320, 150},
    {"y below 0", 60, -1, 260, 150}, {"y above 199", 60, 50, 260, 200},
    {"a point", 5, 5, 5, 5},
};

class BadViewportTest : public ScreenTest, public testing::WithParamInterface<BadViewportCase> {};

TEST_P(BadViewportTest, StopsTheProgram) {
  const BadViewportCase& c = GetParam();
  EXPECT_TRUE(StopsWith([&] { m.screen.SetViewport(c.x1, c.y1, c.x2, c.y2, 14); },
                        "Unzulässiger Funktionsaufruf"))
      << c.name;
  // A border colour was passed, so a viewport refused only after its border was drawn would show
  // here.
  EXPECT_EQ(CountColour(Px(m), 14), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, BadViewportTest, testing::ValuesIn(kBadViewports),
                         CaseName<BadViewportCase>);

}  // namespace
}  // namespace flonk
