/*
 * Checks how PictureScaler turns a frame of palette indices into 32-bit output pixels: repetition
 * at whole multiples, smoothing of a leftover fraction, black bars, clipping and partial redraws.
 * Output ties a display plan, a scaler and a pixel buffer together; a test builds a frame, renders
 * one or more areas into that buffer, then compares it as text, pixel by pixel or with another
 * buffer. The buffer keeps its contents between renders, which the tile and update tests rely on.
 * The parameterised tests run over kSizes, one of them against a floating-point model of the
 * sampling.
 */
#include "host/picture_scaler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "case_name.h"

namespace flonk {
namespace {

// Colour 0 black, colour 1 white, every other one a colour of its own.
Colours TestColours() {
  Colours colours{};
  for (std::uint32_t i = 0; i < colours.size(); ++i) {
    // The multiplier is odd, so different indices give products that differ in their low 24 bits.
    colours[i] = 0xFF000000u | (i * 0x9E3779u & 0xFFFFFFu);
  }
  colours[0] = 0xFF000000u;
  colours[1] = 0xFFFFFFFFu;
  return colours;
}

// A frame of colours 0 and 1 drawn as '.' and '#', from its top left corner.
Pixels FrameOf(const std::vector<std::string>& rows) {
  // Pixels that the rows leave out stay 0, black, so a test need only draw the corner it looks at.
  Pixels frame{};
  for (std::size_t y = 0; y < rows.size(); ++y) {
    for (std::size_t x = 0; x < rows[y].size(); ++x) {
      frame[y * kScreenWidth + x] = rows[y][x] == '#' ? 1 : 0;
    }
  }
  return frame;
}

Pixels NoiseFrame(unsigned seed) {
  // The standard fixes the output of mt19937, so a seed gives the same noise with every library
  // and a failure can be repeated.
  std::mt19937 random(seed);
  Pixels frame{};
  for (auto& pixel : frame) pixel = static_cast<std::uint8_t>(random());
  return frame;
}

// Its alpha is 0, while the colours of TestColours have alpha 0xFF, so it cannot be mistaken for
// one of them.
constexpr std::uint32_t kUntouched = 0x00ABCDEFu;

// `plan` must stay declared before `scaler`: members are initialised in the order of declaration,
// and the scaler is built from the plan.
struct Output {
  explicit Output(Size size, Aspect aspect = Aspect::Vga4x3)
      : plan(PlanDisplay(size, aspect)),
        scaler(size, plan),
        pixels(static_cast<std::size_t>(size.width) * size.height, kUntouched) {}
  void Render(const Pixels& frame, const Rect& area) {
    // The row pitch is given in bytes, not pixels: 4 times the width, as the buffer has no padding
    // between rows.
    scaler.Render(frame, TestColours(), area, pixels.data(),
                  static_cast<std::ptrdiff_t>(sizeof(std::uint32_t)) * scaler.Output().width);
  }
  void RenderAll(const Pixels& frame) {
    Render(frame, {0, 0, scaler.Output().width, scaler.Output().height});
  }
  std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * scaler.Output().width + x];
  }
  // `area` of the output as text: '.' black, '#' white, '0'..'9' the tenths of grey between,
  // ' ' a pixel not drawn, '?' any other colour.
  std::vector<std::string> Text(const Rect& area) const {
    std::vector<std::string> rows;
    for (int y = area.y; y < area.y + area.height; ++y) {
      std::string row;
      for (int x = area.x; x < area.x + area.width; ++x) {
        const std::uint32_t c = At(x, y);
        const std::uint32_t level = c & 0xFF;
        // Tested before the grey check, since 0x00ABCDEF is no grey and would otherwise come out
        // as '?'.
        if (c == kUntouched) {
          row += ' ';
        } else if ((c & 0xFFFFFF) != level * 0x010101u) {
          row += '?';
        } else {
          // 255 is taken out first for '#'; the rest fall into tenths, so 127 gives 1270 / 256 =
          // '4' and 128 gives '5'.
          row += level == 0 ? '.' : level == 255 ? '#' : static_cast<char>('0' + level * 10 / 256);
        }
      }
      rows.push_back(row);
    }
    return rows;
  }
  DisplayPlan plan;
  PictureScaler scaler;
  std::vector<std::uint32_t> pixels;
};

TEST(PictureScaler, WholeMultiplesRepeatEachPixel) {
  // 640x400 is exactly twice 320x200, so with square pixels there are neither bars nor fractions.
  Output out({640, 400}, Aspect::Square);
  out.RenderAll(FrameOf({".#.",  //
                         "#..",  //
                         "..#"}));
  EXPECT_EQ(out.Text({0, 0, 7, 6}), (std::vector<std::string>{"..##...",  //
                                                              "..##...",  //
                                                              "##.....",  //
                                                              "##.....",  //
                                                              "....##.",  //
                                                              "....##."}));
}

TEST(PictureScaler, FractionLeftOverIsSmoothedBetweenNeighbours) {
  // 200 rows onto 240: one frame row covers 1.2 output rows and mixes into its neighbours;
  // columns, an exact multiple, stay sharp.
  Output out({320, 240});
  out.RenderAll(FrameOf({"....",  //
                         "....",  //
                         "#.#.",  //
                         "....",  //
                         "....",  //
                         "....",  //
                         "####"}));
  // Output row y has its centre at frame row (y + 0.5) * 200 / 240 - 0.5. Row 2 falls at 1.58 and
  // takes 58% of the white row 2, level 148, shown as '5'; row 3 falls at 2.42 and takes as much.
  // Row 7 at 5.75 takes 75% of row 6, a '7', and row 8 at 6.58 the remaining 42%, a '4'.
  EXPECT_EQ(out.Text({0, 0, 4, 9}), (std::vector<std::string>{"....",  //
                                                              "....",  //
                                                              "5.5.",  //
                                                              "5.5.",  //
                                                              "....",  //
                                                              "....",  //
                                                              "....",  //
                                                              "7777",  //
                                                              "4444"}));
}

TEST(PictureScaler, BarsAreBlackAndOnlyTheAreaIsDrawn) {
  // 400x200 with square pixels: the picture at x 40..359, bars either side.
  Output out({400, 200}, Aspect::Square);
  Pixels white;
  white.fill(1);
  // Each area straddles an edge of the picture: x 38 and 39 are bar and 40 and 41 picture, then
  // 358 and 359 are picture and 360 and 361 bar.
  out.Render(white, {38, 0, 4, 2});
  out.Render(white, {358, 1, 4, 1});
  EXPECT_EQ(out.Text({36, 0, 8, 3}), (std::vector<std::string>{"  ..##  ",  //
                                                               "  ..##  ",  //
                                                               "        "}));
  EXPECT_EQ(out.Text({356, 0, 8, 3}), (std::vector<std::string>{"        ",  //
                                                                "  ##..  ",  //
                                                                "        "}));
}

TEST(PictureScaler, AreaOutsideTheOutputIsClipped) {
  Output out({320, 200}, Aspect::Square);
  Pixels white;
  white.fill(1);
  // The area spans x -5 to 2 and y 198 to 207; only x 0 to 2 and y 198 to 199 lie in the output.
  out.Render(white, {-5, 198, 8, 10});
  EXPECT_EQ(out.Text({0, 197, 4, 3}), (std::vector<std::string>{"    ",  //
                                                                "### ",  //
                                                                "### "}));
  out.Render(white, {400, 0, 10, 10});  // wholly outside: nothing to draw
}

struct SizeCase {
  std::string name;
  Size output;
  Aspect aspect;
};

// The sizes mix exact and fractional scales: 1600x1200 is 5 times 320 by 6 times 200, while
// 960x720 is 3 times across but 3.6 times down. 100x50 has fewer pixels than the frame on both
// axes.
const SizeCase kSizes[] = {
    {"window_960x720", {960, 720}, Aspect::Vga4x3},
    {"screen_1920x1080", {1920, 1080}, Aspect::Vga4x3},
    {"exact_1600x1200", {1600, 1200}, Aspect::Vga4x3},
    {"odd_1001x751", {1001, 751}, Aspect::Vga4x3},
    {"smaller_than_the_picture", {100, 50}, Aspect::Vga4x3},
    {"square_on_16x9", {1920, 1080}, Aspect::Square},
    {"square_one_pixel_past_2x", {641, 401}, Aspect::Square},
    {"tall", {400, 1000}, Aspect::Vga4x3},
};

class PictureScalerSizes : public testing::TestWithParam<SizeCase> {};

// What a GPU draws: the intermediate image of whole multiples, sampled bilinearly at the
// centre of every picture pixel, in floating point.
double Reference(const Pixels& frame, const Colours& colours, const DisplayPlan& plan, int x, int y,
                 int shift) {
  // Finds the two frame pixels that output pixel p mixes, and returns the weight of the second.
  // With length 200, scale 1 and pictureLength 240, p = 2 gives u = 1.583, so a = 1, b = 2 and the
  // weight is 0.583. With a larger scale, both neighbours often lie in the same frame pixel, which
  // then stays sharp.
  const auto sample = [&](int p, int length, int scale, int pictureLength, int& a, int& b) {
    const double intermediate = static_cast<double>(length) * scale;
    // At the near edge the centre can fall before the first pixel, as with p = 0 above at -0.083;
    // it is held at 0 so that the cast and the weight stay valid.
    const double u = std::max((p + 0.5) * intermediate / pictureLength - 0.5, 0.0);
    const int first = static_cast<int>(u);
    a = first / scale;
    // The second neighbour stops at the last intermediate pixel, so the far edge mixes with itself
    // instead of reading beyond the frame.
    b = std::min(first + 1, static_cast<int>(intermediate) - 1) / scale;
    return u - first;
  };
  int xa = 0, xb = 0, ya = 0, yb = 0;
  const double fx =
      sample(x - plan.picture.x, kScreenWidth, plan.scaleX, plan.picture.width, xa, xb);
  const double fy =
      sample(y - plan.picture.y, kScreenHeight, plan.scaleY, plan.picture.height, ya, yb);
  const auto channel = [&](int fxp, int fyp) {
    return static_cast<double>((colours[frame[fyp * kScreenWidth + fxp]] >> shift) & 0xFF);
  };
  const double top = channel(xa, ya) * (1 - fx) + channel(xb, ya) * fx;
  const double bottom = channel(xa, yb) * (1 - fx) + channel(xb, yb) * fx;
  return top * (1 - fy) + bottom * fy;
}

// Weights in 1/256ths and a rounding after each axis: one step off for each smoothed axis.
TEST_P(PictureScalerSizes, MatchesBilinearSamplingWithinOneStepAnAxis) {
  const SizeCase& c = GetParam();
  Output out(c.output, c.aspect);
  const Pixels frame = NoiseFrame(1);
  out.RenderAll(frame);
  const DisplayPlan& plan = out.plan;
  const Rect& r = plan.picture;
  const Colours colours = TestColours();
  int worst = 0;
  // Every third pixel in both directions is compared, which keeps the floating-point model
  // affordable at the large sizes.
  for (int y = 0; y < c.output.height; y += 3) {
    for (int x = 0; x < c.output.width; x += 3) {
      const bool inside = x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
      if (!inside) {
        ASSERT_EQ(out.At(x, y), 0xFF000000u) << "bar at " << x << "," << y;
        continue;
      }
      for (const int shift : {0, 8, 16}) {
        const double expected = Reference(frame, colours, plan, x, y, shift);
        const int got = static_cast<int>((out.At(x, y) >> shift) & 0xFF);
        // The error is rounded up to whole steps. Taking off 1e-9 first keeps floating-point noise
        // from turning an error of exactly 1 into 2.
        worst = std::max(worst, static_cast<int>(std::ceil(std::abs(got - expected) - 1e-9)));
      }
    }
  }
  // An axis is smoothed only when the picture's length is not the whole multiple the plan scales
  // to.
  const int smoothedAxes = (r.width != kScreenWidth * plan.scaleX ? 1 : 0) +
                           (r.height != kScreenHeight * plan.scaleY ? 1 : 0);
  EXPECT_LE(worst, std::max(smoothedAxes, 1));
}

TEST_P(PictureScalerSizes, TilesDrawTheSamePixelsAsTheWhole) {
  const SizeCase& c = GetParam();
  const Pixels frame = NoiseFrame(2);
  Output whole(c.output, c.aspect);
  whole.RenderAll(frame);
  Output tiled(c.output, c.aspect);
  // Tiles of 37x23 do not line up with the scaled pixels, so a scaler that sampled from the tile's
  // own corner would differ from the whole. Tiles at the right and bottom edges may reach past the
  // output and count on clipping.
  for (int y = 0; y < c.output.height; y += 23) {
    for (int x = 0; x < c.output.width; x += 37) tiled.Render(frame, {x, y, 37, 23});
  }
  EXPECT_TRUE(whole.pixels == tiled.pixels);
}

TEST_P(PictureScalerSizes, OutputAreaHoldsAllThatAChangedTileChanges) {
  const SizeCase& c = GetParam();
  const Pixels before = NoiseFrame(3);
  // One tile in the top left corner, one inside and one that ends exactly at the bottom right, 304
  // + 16 = 320 and 192 + 8 = 200.
  for (const Rect tile : {Rect{0, 0, 16, 8}, Rect{144, 96, 16, 8}, Rect{304, 192, 16, 8}}) {
    SCOPED_TRACE(testing::Message() << "tile at " << tile.x << "," << tile.y);
    Pixels after = before;
    for (int y = tile.y; y < tile.y + tile.height; ++y) {
      // XOR with a value other than 0 changes the index of every pixel in the tile.
      for (int x = tile.x; x < tile.x + tile.width; ++x) after[y * kScreenWidth + x] ^= 0x55;
    }
    Output expected(c.output, c.aspect);
    expected.RenderAll(after);
    Output updated(c.output, c.aspect);
    updated.RenderAll(before);
    // Only the tile's output area is drawn again. If OutputArea left out a neighbour that
    // smoothing mixes with the tile, the old pixel would remain there and the comparison would
    // fail.
    updated.Render(after, updated.scaler.OutputArea(tile));
    EXPECT_TRUE(updated.pixels == expected.pixels);
  }
}

INSTANTIATE_TEST_SUITE_P(Outputs, PictureScalerSizes, testing::ValuesIn(kSizes),
                         CaseName<SizeCase>);

TEST(PictureScaler, OutputAreaOfNothingIsEmpty) {
  const PictureScaler scaler({960, 720}, PlanDisplay({960, 720}, Aspect::Vga4x3));
  EXPECT_EQ(scaler.OutputArea({10, 10, 0, 8}), Rect{});
  // One frame pixel is 3 columns by 3.6 rows at this size; the area takes in the partly covered
  // row, hence 4.
  EXPECT_EQ(scaler.OutputArea({0, 0, 1, 1}), (Rect{0, 0, 3, 4}));
}

TEST(PaletteColours, EachLayoutPutsTheChannelsInItsPlace) {
  // Colour 6 of the VGA palette is brown, 0xAA5500: red, green and blue all differ.
  EXPECT_EQ(XrgbColours(VgaPalette())[6], 0xFFAA5500u);
  // Red now sits in the lowest byte, so a little-endian machine stores the bytes as red, green,
  // blue, alpha.
  EXPECT_EQ(RgbaByteColours(VgaPalette())[6], 0xFF0055AAu);
  EXPECT_EQ(RgbaByteColours(VgaPalette())[15], 0xFFFFFFFFu);
}

TEST(ScalePicture, WholePictureAtTheAskedSize) {
  Pixels frame{};
  frame[0] = 15;  // white in the VGA palette
  const std::vector<std::uint32_t> pixels =
      ScalePicture(frame, VgaPalette(), {1280, 960}, Aspect::Vga4x3);
  ASSERT_EQ(pixels.size(), 1280u * 960u);
  EXPECT_EQ(pixels[0], 0xFFFFFFFFu);
  // 1280 is 4 times 320, so the white pixel fills columns 0 to 3 and column 4 is the first black
  // one.
  EXPECT_EQ(pixels[4], 0xFF000000u);
  EXPECT_TRUE(ScalePicture(frame, VgaPalette(), {0, 0}, Aspect::Vga4x3).empty());
}

}  // namespace
}  // namespace flonk
