/*
 * Captures rectangles of the screen into image buffers and puts them back, checking pixels, stored
 * bytes and refusals. A capture may reach beyond the viewport and the screen; a put is refused
 * when its bottom-right pixel misses the viewport or its edge leaves the screen. The put fixtures
 * draw and capture their image in the constructor and then blacken the screen, so their tests
 * start with a ready image and a black picture.
 */
#include <gtest/gtest.h>

#include <vector>

#include "case_name.h"
#include "screen_fixture.h"

namespace flonk {
namespace {

using ImagesTest = ScreenTest;

const Pixels& Px(const Machine& m) {
  return m.screen.Screen();
}

// A 3 x 2 pattern at (x, y): yellow, black, red over blue, yellow, black.
void DrawPattern(ScreenFacility& screen, int x, int y) {
  // The two black pixels of the pattern are not plotted, so it needs a black background.
  screen.PlotPixel(static_cast<float>(x), static_cast<float>(y), 14);
  screen.PlotPixel(static_cast<float>(x + 2), static_cast<float>(y), 4);
  screen.PlotPixel(static_cast<float>(x), static_cast<float>(y + 1), 1);
  screen.PlotPixel(static_cast<float>(x + 1), static_cast<float>(y + 1), 14);
}

TEST_F(ImagesTest, CaptureWritesWidthTimesEightHeightAndRows) {
  DrawPattern(m.screen, 20, 30);
  // Four bytes of size fields and 12 of pixels, so pixel 11 of the 12 by 1 image is byte 15. The 3
  // by 2 capture writes 4 + 6 bytes and must not reach it.
  SpriteImage image(16);
  // A mark in the buffer's last byte, through an image of 12 x 1 that ends there.
  image.SetSize(12, 1);
  image.SetPixel(11, 0, 0x77);

  m.screen.CaptureImage(20, 30, 22, 31, image);

  // Width 3 * 8 = 24 and height 2, two bytes each with the low byte first, then the rows 14, 0, 4
  // and 1, 14, 0.
  const std::vector<std::uint8_t> expected = {24, 0, 2, 0, 14, 0, 4, 1, 14, 0};
  EXPECT_EQ(std::vector<std::uint8_t>(image.Bytes().begin(), image.Bytes().begin() + 10), expected);
  EXPECT_EQ(image.Bytes()[15], 0x77);  // the rest of the buffer stays as it was
  EXPECT_TRUE(ImageShows(image, {"Y.R", "BY."}));
}

TEST_F(ImagesTest, CaptureTakesCornersInAnyOrder) {
  DrawPattern(m.screen, 20, 30);
  const struct {
    float x1, y1, x2, y2;
  } orders[] = {{20, 30, 22, 31}, {22, 31, 20, 30}, {20, 31, 22, 30}, {22, 30, 20, 31}};
  for (const auto& corners : orders) {
    // A new image for each order, so that an earlier capture cannot stand in for a failed one.
    SpriteImage image = SpriteImage::ForSize(3, 2);
    m.screen.CaptureImage(corners.x1, corners.y1, corners.x2, corners.y2, image);
    EXPECT_EQ(image.Width(), 3);
    EXPECT_EQ(image.Height(), 2);
    EXPECT_TRUE(ImageShows(image, {"Y.R", "BY."}));
  }
}

TEST_F(ImagesTest, CaptureIsRelativeToTheViewportButNotClipped) {
  m.screen.SetViewport(60, 50, 260, 150);
  DrawPattern(m.screen, 0, 0);  // at the viewport's origin, (60, 50) on the screen
  m.screen.ResetViewport();
  // Lies one pixel outside the viewport, where plotting is skipped, so the viewport is lifted for
  // it. The capture from (-1, -1) starts exactly here.
  m.screen.PlotPixel(59, 49, 11);
  m.screen.SetViewport(60, 50, 260, 150);

  SpriteImage image = SpriteImage::ForSize(4, 3);
  m.screen.CaptureImage(-1, -1, 2, 1, image);

  EXPECT_TRUE(ImageShows(image, {"A...", ".Y.R", ".BY."}));
}

TEST_F(ImagesTest, CaptureReadsBlackBeyondTheScreen) {
  m.screen.FillBox(0, 0, 319, 199, 9);
  SpriteImage image = SpriteImage::ForSize(3, 3);
  m.screen.CaptureImage(318, 198, 320, 200, image);
  EXPECT_TRUE(ImageShows(image, {"LL.", "LL.", "..."}));
  // Reuses the filled image, so the black beyond the screen must really be written over the old
  // pixels.
  m.screen.CaptureImage(-2, -2, 0, 0, image);
  EXPECT_TRUE(ImageShows(image, {"...", "...", "..L"}));
}

TEST_F(ImagesTest, CaptureFitsABufferOfExactlyItsSize) {
  SpriteImage image(4 + 12 * 12);
  m.screen.CaptureImage(0, 0, 11, 11, image);
  EXPECT_EQ(image.Width(), 12);
  EXPECT_EQ(image.Height(), 12);
}

TEST_F(ImagesTest, CaptureIntoTooSmallABufferStopsTheProgram) {
  // One byte short of the 4 + 144 that 12 by 12 pixels take.
  SpriteImage image(4 + 12 * 12 - 1);
  EXPECT_TRUE(StopsWith([&] { m.screen.CaptureImage(0, 0, 11, 11, image); },
                        "Unzulässiger Funktionsaufruf"));
}

class PutImageTest : public ScreenTest {
 protected:
  PutImageTest() {
    DrawPattern(m.screen, 0, 0);
    m.screen.CaptureImage(0, 0, 2, 1, pattern);
    // Comes after the capture, which reads the pattern from the screen.
    m.screen.FillBox(0, 0, 2, 1, 0);
  }
  // Set up before the constructor's body runs, so the capture there finds its buffer.
  SpriteImage pattern = SpriteImage::ForSize(3, 2);
};

TEST_F(PutImageTest, CopyOverwritesTheWholeRectangleBlackIncluded) {
  m.screen.FillBox(0, 0, 319, 199, 10);
  m.screen.PutImage(100, 50, pattern, PutAction::Copy);
  EXPECT_TRUE(ScreenShows(Px(m), 99, 49, {"GGGGG", "GY.RG", "GBY.G", "GGGGG"}));
  m.screen.ReadKey();
  EXPECT_EQ(m.host.Shown(), Px(m));
}

TEST_F(PutImageTest, XorShowsTheImageOnBlackAndASecondPutRestoresTheBlack) {
  m.screen.PutImage(100, 50, pattern, PutAction::Xor);
  EXPECT_TRUE(ScreenShows(Px(m), 99, 49, {".....", ".Y.R.", ".BY..", "....."}));
  m.screen.PutImage(100, 50, pattern, PutAction::Xor);
  EXPECT_TRUE(AllColour(Px(m), 0, 0, 319, 199, 0));
}

TEST_F(PutImageTest, XorCombinesTheColourNumbers) {
  m.screen.FillBox(100, 50, 102, 51, 10);
  const Pixels before = Px(m);
  m.screen.PutImage(100, 50, pattern, PutAction::Xor);
  // The numbers are combined bit by bit: 10 ^ 14 = 4, 10 ^ 4 = 14, and the pattern's black leaves
  // 10 as it is. The same put again cancels itself out.
  EXPECT_EQ(PixelAt(Px(m), 100, 50), 10 ^ 14);
  EXPECT_EQ(PixelAt(Px(m), 101, 50), 10);
  EXPECT_EQ(PixelAt(Px(m), 102, 50), 10 ^ 4);
  EXPECT_EQ(PixelAt(Px(m), 100, 51), 10 ^ 1);
  m.screen.PutImage(100, 50, pattern, PutAction::Xor);
  EXPECT_EQ(Px(m), before);
}

TEST_F(PutImageTest, ReachesTheScreenEdges) {
  m.screen.PutImage(0, 0, pattern, PutAction::Copy);
  // The last position that fits: 317 + 2 = 319 and 198 + 1 = 199.
  m.screen.PutImage(317, 198, pattern, PutAction::Copy);
  EXPECT_TRUE(ScreenShows(Px(m), 0, 0, {"Y.R", "BY."}));
  EXPECT_TRUE(ScreenShows(Px(m), 317, 198, {"Y.R", "BY."}));
}

class ViewportPutTest : public ScreenTest {
 protected:
  ViewportPutTest() {
    m.screen.FillBox(0, 0, 7, 7, 14);
    m.screen.CaptureImage(0, 0, 7, 7, square);
    // Must come before the viewport is set; a clear with a viewport would leave the square at the
    // screen's corner and spoil the count of yellow pixels.
    m.screen.ClearScreen();
    m.screen.SetViewport(60, 50, 260, 150);
  }
  SpriteImage square = SpriteImage::ForSize(8, 8);
};

TEST_F(ViewportPutTest, PutsRelativeToTheOrigin) {
  // Lands at (60 + 192, 50 + 92) = (252, 142) and ends at (259, 149), just inside the viewport.
  m.screen.PutImage(192, 92, square, PutAction::Xor);
  EXPECT_TRUE(AllColour(Px(m), 252, 142, 259, 149, 14));
  int yellow = 0;
  for (const std::uint8_t pixel : Px(m)) yellow += pixel == 14;
  EXPECT_EQ(yellow, 64);
}

TEST_F(ViewportPutTest, IsNotClippedAtTheTopLeft) {
  // Only the bottom-right pixel has to lie inside; the rest may stick out.
  m.screen.PutImage(-3, -2, square, PutAction::Copy);
  EXPECT_TRUE(AllColour(Px(m), 57, 48, 64, 55, 14));
}

struct BadPut {
  const char* name;
  float x, y;
};

// The square's bottom-right pixel lies 7 further on: x = 194 gives 60 + 194 + 7 = 261, past 260; y
// = 94 gives 151, past 150; x = -8 gives 59, short of 60.
const BadPut kBadPuts[] = {
    {"bottom-right pixel (261, 149) right of the viewport", 194, 92},
    {"bottom-right pixel below the viewport", 0, 94},
    {"bottom-right pixel left of the viewport", -8, 0},
    {"bottom-right pixel above the viewport", 0, -8},
    {"left edge off the screen", -61, 0},
    {"top edge off the screen", 0, -51},
};

class BadPutTest : public ViewportPutTest, public testing::WithParamInterface<BadPut> {};

TEST_P(BadPutTest, StopsTheProgram) {
  const BadPut& c = GetParam();
  EXPECT_TRUE(StopsWith([&] { m.screen.PutImage(c.x, c.y, square, PutAction::Copy); },
                        "Unzulässiger Funktionsaufruf"))
      << c.name;
  EXPECT_EQ(PixelAt(Px(m), 60, 50), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, BadPutTest, testing::ValuesIn(kBadPuts), CaseName<BadPut>);

TEST_F(ImagesTest, PutImageOfABufferShorterThanItsFieldsStopsTheProgram) {
  SpriteImage image = SpriteImage::ForSize(2, 2);
  // The fields now claim 5 by 2 pixels, 4 + 10 bytes, while the buffer was made for 2 by 2.
  image.SetSize(5, 2);
  EXPECT_TRUE(StopsWith([&] { m.screen.PutImage(0, 0, image, PutAction::Copy); },
                        "Unzulässiger Funktionsaufruf"));
}

}  // namespace
}  // namespace flonk
