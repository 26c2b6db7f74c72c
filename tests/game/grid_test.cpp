#include "game/grid.h"

#include <gtest/gtest.h>

#include <vector>

#include "game_fixture.h"

namespace flonk {
namespace {

struct GridLine {
  bool vertical;
  int at;  // x of a vertical line, y of a horizontal one
};

// All 49 lines in the order they are drawn: verticals left to right, then horizontals.
std::vector<GridLine> LinesInOrder() {
  std::vector<GridLine> lines;
  for (int x = 0; x <= 319; x += 11) lines.push_back({true, x});
  for (int y = 0; y <= 198; y += 11) lines.push_back({false, y});
  return lines;
}

// How many of the lines, in drawing order, a frame shows before the first missing one, and
// whether any later line shows as well.
struct Progress {
  int drawn = 0;
  bool outOfOrder = false;
};

Progress LinesShown(const Pixels& frame) {
  Progress progress;
  bool gap = false;
  for (const GridLine& line : LinesInOrder()) {
    // Probes away from every crossing: row 5 holds no horizontal line, column 5 no vertical.
    const bool shown =
        line.vertical ? PixelAt(frame, line.at, 5) == 9 : PixelAt(frame, 5, line.at) == 10;
    if (shown && gap) progress.outOfOrder = true;
    if (!shown) gap = true;
    if (shown && !gap) ++progress.drawn;
  }
  return progress;
}

// Keeps, for every frame shown, the tick it was shown in and the lines it held.
class GridHost : public VirtualHost {
 public:
  struct Frame {
    std::int64_t tick;
    Progress progress;
  };
  void Show(const Pixels& frame) override {
    VirtualHost::Show(frame);
    frames.push_back({TicksElapsed(), LinesShown(frame)});
  }
  std::vector<Frame> frames;
};

int GridColour(int x, int y) {
  if (y == 199) return 0;
  if (y % 11 == 0) return 10;  // horizontal lines are drawn last and so win at the crossings
  if (x % 11 == 0) return 9;
  return 0;
}

TEST(DrawGridTest, LeavesOnlyTheGridOnTheScreen) {
  Machine machine;
  machine.screen.FillBox(0, 0, 319, 199, kJunkColour);
  machine.screen.SetTextPosition(12, 15);
  machine.screen.PrintText("Alt");
  DrawGrid(machine.screen);
  const Pixels& screen = machine.screen.Screen();
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      ASSERT_EQ(PixelAt(screen, x, y), GridColour(x, y)) << "at (" << x << ", " << y << ")";
    }
  }
  EXPECT_TRUE(ScreenShows(screen, 316, 196, {"...L", "...L", "GGGG", "...."}));
  EXPECT_TRUE(AllColour(screen, 0, 199, 319, 199, 0));
}

TEST(DrawGridTest, DrawsOneLinePerTickInOrder) {
  GridHost host;
  ScreenFacility screen(host);
  DrawGrid(screen);
  EXPECT_EQ(host.TicksElapsed(), 49);
  std::vector<bool> seenInItsTick(49, false);
  for (const GridHost::Frame& frame : host.frames) {
    EXPECT_FALSE(frame.progress.outOfOrder) << "in tick " << frame.tick;
    // The line of tick t is drawn as the tick begins; a frame before the first line is blank.
    const bool beforeFirstLine = frame.tick == 0 && frame.progress.drawn == 0;
    if (!beforeFirstLine) {
      EXPECT_EQ(frame.progress.drawn, frame.tick + 1) << "in tick " << frame.tick;
    }
    if (frame.progress.drawn == frame.tick + 1 && frame.tick < 49) {
      seenInItsTick[static_cast<std::size_t>(frame.tick)] = true;
    }
  }
  EXPECT_EQ(seenInItsTick, std::vector<bool>(49, true));
}

}  // namespace
}  // namespace flonk
