#include "frontend/intro.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "machine.h"
#include "recording_host.h"
#include "screen/program_end.h"

namespace flonk {
namespace {

constexpr int kVerticalSteps = 211;
constexpr int kRippleTicks = 211 + 51;

template <typename ColourAt>
SpriteImage MakeImage(int w, int h, ColourAt colourAt) {
  SpriteImage image = SpriteImage::ForSize(w, h);
  image.SetSize(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) image.SetPixel(x, y, static_cast<std::uint8_t>(colourAt(x, y)));
  }
  return image;
}

// Yellow creatures told apart by their mouths: frame 2 has a black wedge on the right.
Pictures CreaturePictures() {
  Pictures pictures;
  pictures.CreatureFrames[1] = MakeImage(12, 12, [](int, int) { return 14; });
  pictures.CreatureFrames[2] =
      MakeImage(12, 12, [](int x, int y) { return x > 6 && y > 3 && y < 8 ? 0 : 14; });
  return pictures;
}

bool ShowsImage(const Pixels& pixels, int left, int top, const SpriteImage& image) {
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (PixelAt(pixels, left + x, top + y) != image.Pixel(x, y)) return false;
    }
  }
  return true;
}

bool AnyPixelOf(const Pixels& pixels, int colour) {
  for (const std::uint8_t pixel : pixels) {
    if (pixel == colour) return true;
  }
  return false;
}

class IntroTest : public testing::Test {
 protected:
  void SetUp() override {
    host.SetTimeLimit(std::chrono::hours(1));
    screen.SetScreenMode(13);
  }

  // The status the program ended with, or nothing if the intro returned.
  std::optional<int> Run() {
    try {
      ShowIntro(screen, pictures);
    } catch (const ProgramEnd& end) {
      return end.status;
    }
    return std::nullopt;
  }

  RecordingHost host;
  TestFacility screen{host};
  Pictures pictures = CreaturePictures();
};

// The screen as the banner leaves it, before anything moves.
Pixels Banner() {
  Machine m;
  m.screen.SetScreenMode(13);
  m.host.PressAtTick(0, Key::Esc);
  ShowIntro(m.screen, CreaturePictures());
  return m.screen.Screen();
}

TEST_F(IntroTest, EscWaitingBeforeTheStartLeavesJustTheBanner) {
  screen.FillBox(0, 0, 319, 199, 1);
  host.PressAtTick(0, Key::Esc);

  EXPECT_EQ(Run(), std::nullopt);

  const Pixels& shown = screen.Screen();
  const struct {
    int row;
    const char* text;
    int colour;
  } lines[] = {
      {10, "         -----------------------        ", 15},
      {11, "          Mirvel Tanzu presents         ", 4},
      {12, "         -----------------------        ", 15},
  };
  for (const auto& line : lines) {
    EXPECT_EQ(TextRow(shown, line.row), line.text);
    EXPECT_EQ(RowColours(shown, line.row), std::set<int>{line.colour}) << "row " << line.row;
  }
  EXPECT_TRUE(AllColour(shown, 0, 0, 319, 71, 0));
  EXPECT_TRUE(AllColour(shown, 0, 96, 319, 199, 0));
  EXPECT_EQ(screen.Cursor(), (TextCursor{13, 1}));
  EXPECT_EQ(host.TicksElapsed(), 0);
}

TEST_F(IntroTest, OtherKeysAreTakenOnePerStep) {
  // The banner's check takes the arrow, the first two steps the letters, the third the Esc.
  host.PressAtTick(0, Key::Up);
  host.TypeAtTick(0, "ab");
  host.PressAtTick(0, Key::Esc);

  EXPECT_EQ(Run(), std::nullopt);
  EXPECT_EQ(host.TicksElapsed(), 3);
}

// How far column x of `now` stands below the same column of `before` (negative: above).
std::optional<int> ColumnShift(const Pixels& now, const Pixels& before, int x) {
  for (int d = -13; d <= 13; ++d) {
    bool same = true;
    for (int y = 56; y <= 112 && same; ++y) same = PixelAt(now, x, y) == PixelAt(before, x, y - d);
    if (same) return d;
  }
  return std::nullopt;
}

// How far row y of `now` stands right of the same row of `before` (negative: left).
std::optional<int> RowShift(const Pixels& now, const Pixels& before, int y) {
  for (int d = -13; d <= 13; ++d) {
    bool same = true;
    for (int x = 20; x <= 290 && same; ++x) same = PixelAt(now, x, y) == PixelAt(before, x - d, y);
    if (same) return d;
  }
  return std::nullopt;
}

bool ColumnBlank(const Pixels& pixels, int x) {
  return AllColour(pixels, x, 0, x, 199, 0);
}
bool RowBlank(const Pixels& pixels, int y) {
  return AllColour(pixels, 0, y, 319, y, 0);
}

// Where each ripple step sends its strip: U up, D down, L left, R right.
std::string VerticalMoves() {
  std::string moves;
  while (moves.size() < kVerticalSteps) moves += "UUUUUUUDDDDDD";
  return moves;
}
// The counter comes over from the vertical ripple at 3.
std::string HorizontalMoves() {
  std::string moves = "LLLLRRRRRR";
  while (moves.size() < 51) moves += "LLLLLLLRRRRRR";
  return moves;
}

// How far the first k steps of a ripple moved line `at`, a column or a row: step s moves lines
// first + s to first + s + 12 by one, up or left for a U or L, down or right for a D or R.
int ShiftAfter(const std::string& moves, int first, int k, int at) {
  int shift = 0;
  for (int step = 1; step <= k; ++step) {
    const char move = moves[static_cast<std::size_t>(step - 1)];
    if (first + step <= at && at <= first + step + 12) shift += move == 'U' || move == 'L' ? -1 : 1;
  }
  return shift;
}

TEST_F(IntroTest, BannerRipplesUpAndDownThenLeftAndRight) {
  const Pixels banner = Banner();
  const int verticalSnaps[] = {1, 5, 7, 8, 13, 14, 20, 40, 100, 150, 211};
  const int horizontalSnaps[] = {1, 4, 5, 10, 11, 17, 18, 23, 30, 51};
  std::vector<const Pixels*> vertical, horizontal;
  for (const int k : verticalSnaps) vertical.push_back(&host.FrameAt(host.MidTick(k)));
  for (const int k : horizontalSnaps) {
    horizontal.push_back(&host.FrameAt(host.MidTick(kVerticalSteps + k)));
  }
  host.EscDuringTick(kRippleTicks);

  ASSERT_EQ(Run(), std::nullopt);

  const std::string down = VerticalMoves();
  for (std::size_t s = 0; s < vertical.size(); ++s) {
    const int k = verticalSnaps[s];
    for (int x = 0; x < kScreenWidth; ++x) {
      if (ColumnBlank(banner, x)) continue;
      EXPECT_EQ(ColumnShift(*vertical[s], banner, x), ShiftAfter(down, 49, k, x))
          << "column " << x << " after step " << k;
    }
  }

  // Every column has been moved seven times up and six down: the whole banner one row higher.
  const Pixels& raised = *vertical.back();
  const std::string right = HorizontalMoves();
  for (std::size_t s = 0; s < horizontal.size(); ++s) {
    const int k = horizontalSnaps[s];
    for (int y = 0; y < kScreenHeight; ++y) {
      if (RowBlank(raised, y)) continue;
      EXPECT_EQ(RowShift(*horizontal[s], raised, y), ShiftAfter(right, 59, k, y))
          << "row " << y << " after step " << k;
    }
  }
}

// A picture in which every pixel differs from its neighbours, so that any move shows.
void DrawPattern(ScreenFacility& screen) {
  for (int y = 40; y <= 110; ++y) {
    for (int x = 30; x <= 275; ++x) {
      screen.PlotPixel(static_cast<float>(x), static_cast<float>(y),
                       static_cast<float>((x + 3 * y) % 251 + 1));
    }
  }
}

struct RippleCase {
  float counter;
  int shift;
  float counterAfter;
};
constexpr RippleCase kRippleCases[] = {
    {0, -1, 1}, {3, -1, 4}, {6, -1, 7}, {7, 1, 8}, {10, 1, 11}, {12, 1, 0},
};

// The pattern on the screen as it was before a ripple, and a strip buffer for the ripple.
struct RippleBench {
  RippleBench() {
    m.screen.SetScreenMode(13);
    DrawPattern(m.screen);
    before = m.screen.Screen();
  }

  // Whether the screen is `before` with the inclusive rectangle written from (dx, dy) away and
  // everything else left as it was.
  testing::AssertionResult MovedBy(int x1, int y1, int x2, int y2, int dx, int dy) const {
    int wrong = 0;
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const bool moved = x >= x1 && x <= x2 && y >= y1 && y <= y2;
        const int expected = PixelAt(before, moved ? x - dx : x, moved ? y - dy : y);
        if (PixelAt(m.screen.Screen(), x, y) != expected) ++wrong;
      }
    }
    if (wrong == 0) return testing::AssertionSuccess();
    return testing::AssertionFailure() << wrong << " pixels are not as expected";
  }

  Machine m;
  Pixels before{};
  SpriteImage strip{kStripBufferBytes};
};

TEST(RippleColumnTest, MovesRows50To98AndLeavesTheRowBehind) {
  for (const RippleCase& c : kRippleCases) {
    SCOPED_TRACE(testing::Message() << "counter " << c.counter);
    RippleBench bench;
    float counter = c.counter;

    RippleColumn(bench.m.screen, bench.strip, 100, counter);

    EXPECT_EQ(counter, c.counterAfter);
    // Up writes rows 49-97 and leaves 98; down writes 51-99 and leaves 50.
    EXPECT_TRUE(bench.MovedBy(100, 50 + c.shift, 112, 98 + c.shift, 0, c.shift));
  }
}

TEST(RippleColumnTest, APixelPushedOntoRow99StaysThere) {
  RippleBench bench;
  const Pixels& before = bench.before;
  float counter = 12;

  RippleColumn(bench.m.screen, bench.strip, 100, counter);  // down
  RippleColumn(bench.m.screen, bench.strip, 101, counter);  // up, over columns 101-113

  const Pixels& after = bench.m.screen.Screen();
  for (int x = 100; x <= 112; ++x) EXPECT_EQ(PixelAt(after, x, 99), PixelAt(before, x, 98)) << x;
  EXPECT_EQ(PixelAt(after, 113, 99), PixelAt(before, 113, 99));
  // The second strip took row 98 from the first one's work and left it in place.
  EXPECT_EQ(PixelAt(after, 101, 98), PixelAt(before, 101, 97));
  EXPECT_EQ(PixelAt(after, 113, 98), PixelAt(before, 113, 98));
}

TEST(RippleRowTest, MovesColumns40To260AndLeavesTheColumnBehind) {
  for (const RippleCase& c : kRippleCases) {
    SCOPED_TRACE(testing::Message() << "counter " << c.counter);
    RippleBench bench;
    float counter = c.counter;

    RippleRow(bench.m.screen, bench.strip, 80, counter);

    EXPECT_EQ(counter, c.counterAfter);
    // Left writes columns 39-259 and leaves 260; right writes 41-261 and leaves 40.
    EXPECT_TRUE(bench.MovedBy(40 + c.shift, 80, 260 + c.shift, 92, c.shift, 0));
  }
}

TEST(RippleRowTest, TheWidestStripFitsTheBuffer) {
  Machine m;
  m.screen.SetScreenMode(13);
  SpriteImage strip(kStripBufferBytes);
  float counter = 0;
  RippleRow(m.screen, strip, 110, counter);
  EXPECT_EQ(strip.Width(), 221);
  EXPECT_EQ(strip.Height(), 13);
}

TEST_F(IntroTest, CreatureFramesAlternateAcrossThePasses) {
  struct Sighting {
    int step;  // 1-633 over the three passes
    int x, y;
    int frame;
  };
  const Sighting sightings[] = {
      {1, 40, 68, 1}, {2, 41, 68, 2}, {211, 250, 68, 1}, {212, 40, 76, 2}, {633, 250, 84, 1},
  };
  std::vector<const Pixels*> frames;
  for (const Sighting& s : sightings) {
    // Each step's two tick waits show its creature.
    frames.push_back(&host.FrameAt(host.MidTick(kRippleTicks + 2 * s.step - 1)));
  }

  ASSERT_EQ(Run(), 0);

  for (std::size_t k = 0; k < frames.size(); ++k) {
    const Sighting& s = sightings[k];
    EXPECT_TRUE(ShowsImage(*frames[k], s.x, s.y, pictures.CreatureFrames[s.frame]))
        << "step " << s.step;
    EXPECT_FALSE(ShowsImage(*frames[k], s.x, s.y, pictures.CreatureFrames[3 - s.frame]))
        << "step " << s.step;
  }
}

TEST_F(IntroTest, WatchedToTheEndItBlackensTheBandAndEndsTheProgram) {
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(host.TicksElapsed(), 1528);
  EXPECT_TRUE(AllColour(screen.Screen(), 40, 68, 261, 95, 0));
  EXPECT_FALSE(AnyPixelOf(screen.Screen(), 14));
}

TEST_F(IntroTest, EscDuringAPassLeavesNoCreature) {
  const Pixels& afterRipples = host.FrameAt(host.MidTick(kRippleTicks));
  // Read at the end of the 100th step, the creature then at (139, 68).
  host.EscDuringTick(kRippleTicks + 2 * 100);

  ASSERT_EQ(Run(), std::nullopt);

  const Pixels& now = screen.Screen();
  EXPECT_FALSE(AnyPixelOf(now, 14));
  EXPECT_TRUE(AllColour(now, 40, 68, 150, 79, 0));
  for (int y = 60; y <= 100; ++y) {
    for (int x = 151; x < kScreenWidth; ++x) {
      ASSERT_EQ(PixelAt(now, x, y), PixelAt(afterRipples, x, y)) << "(" << x << ", " << y << ")";
    }
  }
  EXPECT_EQ(host.TicksElapsed(), kRippleTicks + 200);
}

}  // namespace
}  // namespace flonk
