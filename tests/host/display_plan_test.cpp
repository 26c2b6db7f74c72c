#include "host/display_plan.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace flonk {
namespace {

struct PlanCase {
  const char* what;
  Size output;
  Aspect aspect;
  int maxTexture;
  DisplayPlan expected;
};

constexpr int kAny = 16384;

const PlanCase kPlanCases[] = {
    // Exact multiples: nearest pixel only.
    {"square 1x", {320, 200}, Aspect::Square, kAny, {{0, 0, 320, 200}, 1, 1, false}},
    {"square 2x", {640, 400}, Aspect::Square, kAny, {{0, 0, 640, 400}, 2, 2, false}},
    {"square 6x", {1920, 1200}, Aspect::Square, kAny, {{0, 0, 1920, 1200}, 6, 6, false}},
    {"4:3, both whole", {1600, 1200}, Aspect::Vga4x3, kAny, {{0, 0, 1600, 1200}, 5, 6, false}},
    // The 4:3 stretch leaves a fraction in the height only.
    {"4:3 1x", {320, 240}, Aspect::Vga4x3, kAny, {{0, 0, 320, 240}, 1, 1, true}},
    {"4:3 3x", {960, 720}, Aspect::Vga4x3, kAny, {{0, 0, 960, 720}, 3, 3, true}},
    // Wide outputs: bars left and right.
    {"4:3 on 16:9", {1920, 1080}, Aspect::Vga4x3, kAny, {{240, 0, 1440, 1080}, 4, 5, true}},
    {"square on 16:9", {1920, 1080}, Aspect::Square, kAny, {{96, 0, 1728, 1080}, 5, 5, true}},
    {"very wide", {3000, 300}, Aspect::Square, kAny, {{1260, 0, 480, 300}, 1, 1, true}},
    // Tall outputs: bars above and below.
    {"very tall", {400, 1000}, Aspect::Vga4x3, kAny, {{0, 350, 400, 300}, 1, 1, true}},
    // Odd sizes round to the nearest pixel and never leave the output.
    {"odd, height rounds up", {1001, 751}, Aspect::Vga4x3, kAny, {{0, 0, 1001, 751}, 3, 3, true}},
    {"one pixel past 2x", {641, 401}, Aspect::Square, kAny, {{0, 0, 641, 401}, 2, 2, true}},
    {"one column too many", {1025, 768}, Aspect::Vga4x3, kAny, {{0, 0, 1024, 768}, 3, 3, true}},
    // Smaller than the picture: the intermediate image stays at 1x and is scaled down.
    {"very small", {100, 50}, Aspect::Vga4x3, kAny, {{16, 0, 67, 50}, 1, 1, true}},
    {"one pixel", {1, 1}, Aspect::Vga4x3, kAny, {{0, 0, 1, 1}, 1, 1, true}},
    {"minimised", {0, 0}, Aspect::Vga4x3, kAny, {{0, 0, 0, 0}, 1, 1, true}},
    // A huge output must not ask for an intermediate image the renderer cannot hold.
    {"8K", {7680, 4320}, Aspect::Vga4x3, kAny, {{960, 0, 5760, 4320}, 18, 21, true}},
    {"8K, 4096 textures", {7680, 4320}, Aspect::Vga4x3, 4096, {{960, 0, 5760, 4320}, 12, 20, true}},
};

TEST(PlanDisplay, PlacesAndScalesThePicture) {
  for (const PlanCase& c : kPlanCases) {
    SCOPED_TRACE(c.what);
    const DisplayPlan plan = PlanDisplay(c.output, c.aspect, c.maxTexture);
    EXPECT_EQ(plan.picture, c.expected.picture) << plan.picture.x << "," << plan.picture.y << " "
                                                << plan.picture.width << "x" << plan.picture.height;
    EXPECT_EQ(plan.scaleX, c.expected.scaleX);
    EXPECT_EQ(plan.scaleY, c.expected.scaleY);
    EXPECT_EQ(plan.smoothed, c.expected.smoothed);
  }
}

TEST(PlanDisplay, PictureStaysInsideTheOutputWithEvenBars) {
  for (const Aspect aspect : {Aspect::Vga4x3, Aspect::Square}) {
    for (int width = 1; width < 700; width += 7) {
      for (int height = 1; height < 700; height += 11) {
        const Rect r = PlanDisplay({width, height}, aspect).picture;
        ASSERT_GE(r.x, 0);
        ASSERT_GE(r.y, 0);
        ASSERT_LE(r.x + r.width, width);
        ASSERT_LE(r.y + r.height, height);
        // One side is filled; the bars on the other differ by at most a pixel.
        ASSERT_TRUE(r.width == width || r.height == height) << width << "x" << height;
        ASSERT_LE(std::abs((width - r.width - r.x) - r.x), 1);
        ASSERT_LE(std::abs((height - r.height - r.y) - r.y), 1);
      }
    }
  }
}

struct WindowCase {
  Size room;
  Aspect aspect;
  int scale;
  Size window;
};

const WindowCase kWindowCases[] = {
    {{1024, 768}, Aspect::Vga4x3, 3, {960, 720}},
    {{1024, 768}, Aspect::Square, 3, {960, 600}},
    {{1920, 1040}, Aspect::Vga4x3, 4, {1280, 960}},
    {{1920, 1040}, Aspect::Square, 5, {1600, 1000}},
    {{3840, 2100}, Aspect::Vga4x3, 8, {2560, 1920}},
    // A desktop smaller than the picture still gets a window of the picture's size.
    {{300, 180}, Aspect::Vga4x3, 1, {320, 240}},
    {{0, 0}, Aspect::Square, 1, {320, 200}},
};

TEST(WindowScale, LargestWholeMultipleThatFits) {
  for (const WindowCase& c : kWindowCases) {
    SCOPED_TRACE(testing::Message() << c.room.width << "x" << c.room.height);
    const int scale = LargestWindowScale(c.room, c.aspect);
    EXPECT_EQ(scale, c.scale);
    EXPECT_EQ(WindowSize(scale, c.aspect), c.window);
  }
}

}  // namespace
}  // namespace flonk
