/*
 * Runs the title screen on a simulated machine and checks its pixels, its timing, and where its
 * letters end up. The screen tests schedule keys first and then call ShowTitle, which comes back
 * only once it has read an Esc, so keys and frame watches have to be in place before the call.
 * Helpers under ShowTitle are tested alone: drawing a direction, moving a position, and stepping
 * one letter on screen. Letter positions are relative to the window, so pixel checks add kLeft and
 * kTop. Results depend on the random generator's state, which is why table cases each build a
 * fresh Machine.
 */
#include "frontend/title.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

#include "machine.h"
#include "recording_host.h"
#include "screen/program_end.h"

namespace flonk {
namespace {

// Screen position of the window's top-left corner.
constexpr int kLeft = 60, kTop = 50;

// Letters 1 to 15 get colours 17 to 31, clear of the background 0 and 1, the frame's 3 and the
// text's 10 and 11, so a pixel's colour tells which letter drew it.
int LetterColour(std::size_t n) {
  return 16 + static_cast<int>(n);
}

// Each letter a square of its own colour. The blanks 6 and 10 get colours too, so that any
// drawing of them would show.
Pictures LetterPictures() {
  Pictures pictures;
  // Entry 0 stays as constructed, because letters count from 1.
  for (std::size_t n = 1; n <= 15; ++n) pictures.LetterImages[n] = SolidSquare(LetterColour(n));
  return pictures;
}

// Where the title puts each letter in the window, 36 + 8n, the blanks 6 and 10 included.
constexpr int kStartX[16] = {0, 44, 52, 60, 68, 76, 84, 92, 100, 108, 116, 124, 132, 140, 148, 156};

class TitleTest : public testing::Test {
 protected:
  void SetUp() override {
    host.SetTimeLimit(std::chrono::hours(2));
    screen.SetScreenMode(13);
  }

  // Uses the fixture's own machine and leaves the final positions in `letters`. Table tests use
  // RunOn instead, so that ticks, queued keys and the seed of one case do not carry into the next.
  void Run() { ShowTitle(screen, pictures, letters); }

  // The title on the fresh machine `m`, with the keys `script` gives it; where it left the
  // letters.
  TitleLetters RunOn(Machine& m, const std::function<void(VirtualHost&)>& script) {
    m.host.SetTimeLimit(std::chrono::hours(1));
    m.screen.SetScreenMode(13);
    // The script only schedules keys, so it has to run before ShowTitle, which does not return
    // without them.
    script(m.host);
    TitleLetters after;
    ShowTitle(m.screen, pictures, after);
    return after;
  }

  RecordingHost host;
  // Built from `host`, so it must stay declared after it: members are initialised in declaration
  // order.
  TestFacility screen{host};
  Pictures pictures = LetterPictures();
  TitleLetters letters;
};

TEST_F(TitleTest, WaitsForAKeyWithTheFramedTitleShown) {
  // Colour 1 everywhere beforehand makes the later checks for 0 prove that the title cleared the
  // screen.
  screen.FillBox(0, 0, 319, 199, 1);
  // Tick 20 lies before the key at tick 30, so this is the picture during the wait. It must stay a
  // reference: it is bound before the run and read after it, and a copy would hold no frame of the
  // title.
  const Pixels& waiting = host.FrameAt(host.MidTick(20));
  host.PressAtTick(30, Key::Esc);

  Run();

  // The frame lies one pixel outside the window, which spans 60 to 260 across and 50 to 150 down.
  EXPECT_TRUE(AllColour(waiting, 59, 49, 261, 49, 3));
  EXPECT_TRUE(AllColour(waiting, 59, 151, 261, 151, 3));
  EXPECT_TRUE(AllColour(waiting, 59, 49, 59, 151, 3));
  EXPECT_TRUE(AllColour(waiting, 261, 49, 261, 151, 3));
  for (std::size_t n = 1; n <= 15; ++n) {
    const int x = kLeft + kStartX[n];
    EXPECT_TRUE(AllColour(waiting, x, 96, x + 7, 103, LetterColour(n))) << "letter " << n;
  }
  // These four boxes are the window around the row of letters. The row runs from 60 + 44 = 104 to
  // 60 + 156 + 7 = 223, at heights 96 to 103.
  EXPECT_TRUE(AllColour(waiting, 60, 50, 260, 95, 0));
  EXPECT_TRUE(AllColour(waiting, 60, 104, 260, 150, 0));
  EXPECT_TRUE(AllColour(waiting, 60, 96, 103, 103, 0));
  EXPECT_TRUE(AllColour(waiting, 224, 96, 260, 103, 0));
  EXPECT_TRUE(AllColour(waiting, 0, 0, 319, 48, 0));
  EXPECT_TRUE(AllColour(waiting, 0, 152, 319, 159, 0));
  EXPECT_TRUE(AllColour(waiting, 0, 49, 58, 151, 0));
  EXPECT_TRUE(AllColour(waiting, 262, 49, 319, 151, 0));

  EXPECT_EQ(TextRow(waiting, 21), "               March 2001               ");
  EXPECT_EQ(TextRow(waiting, 22), "                Ver. 0.9                ");
  // Text row 23 starts at 22 * 8 = 176, so this also shows that the prompt is not there yet during
  // the wait.
  EXPECT_TRUE(AllColour(waiting, 0, 176, 319, 199, 0));
  EXPECT_EQ(RowColours(waiting, 21), std::set<int>{10});
  EXPECT_EQ(RowColours(waiting, 22), std::set<int>{10});
}

TEST_F(TitleTest, ReturnsWithThePromptShownAndTheWholeScreenForDrawing) {
  host.PressAtTick(30, Key::Esc);

  Run();

  const Pixels& now = screen.Screen();
  EXPECT_EQ(TextRow(now, 21), "               March 2001               ");
  EXPECT_EQ(TextRow(now, 22), "                Ver. 0.9                ");
  EXPECT_EQ(TextRow(now, 23), "         Press (Esc) to continue        ");
  EXPECT_EQ(RowColours(now, 21), std::set<int>{10});
  EXPECT_EQ(RowColours(now, 22), std::set<int>{10});
  EXPECT_EQ(RowColours(now, 23), std::set<int>{11});
  EXPECT_TRUE(AllColour(now, 59, 49, 261, 49, 3));
  EXPECT_TRUE(AllColour(now, 59, 151, 261, 151, 3));
  // A default Viewport stands for the whole screen; the window's own must not remain set for
  // whatever draws next.
  EXPECT_EQ(screen.CurrentViewport(), Viewport{});
}

struct KeyScript {
  const char* name;
  std::function<void(VirtualHost&)> script;
  // Tick at which the wait ends plus 20 for each cycle run, the last being the one whose key read
  // finds Esc.
  std::int64_t ticksAtReturn;
};

// The wait ends at the tick of the key press; a cycle is 20 ticks and reads one key.
const KeyScript kKeyScripts[] = {
    {"the Esc that ends the wait is read after one cycle",
     [](VirtualHost& h) { h.PressAtTick(30, Key::Esc); }, 50},
    {"a key queued before the wait does not end it",
     [](VirtualHost& h) {
       // This key is still in the queue when the wait ends at 30, so the cycle ending at 50 reads
       // it and the one ending at 70 reads Esc.
       h.PressAtTick(0, {'a', 0});
       h.PressAtTick(30, Key::Esc);
     },
     70},
    {"a Shift ends the wait",
     [](VirtualHost& h) {
       h.ModifierAtTick(30);
       // Pressed during the first cycle, which started at 30 with the Shift, so the read at 50
       // already finds it. Had the Shift not ended the wait, the return would come at 55.
       h.PressAtTick(35, Key::Esc);
     },
     50},
    {"an arrow key is not Esc",
     [](VirtualHost& h) {
       // Up is read at 50 and Esc at 70. An arrow is an extended key, and it must not be taken for
       // Esc.
       h.PressAtTick(30, Key::Up);
       h.PressAtTick(31, Key::Esc);
     },
     70},
    {"each key waiting before Esc costs a cycle",
     [](VirtualHost& h) {
       // Four keys are waiting, read at 50, 70, 90 and 110.
       h.TypeAtTick(30, "abc");
       h.PressAtTick(31, Key::Esc);
     },
     110},
    {"cycles without a key go on",
     [](VirtualHost& h) {
       h.ModifierAtTick(30);
       // The reads at 50, 70 and 90 find nothing and must not block; the cycle from 90 to 110
       // picks this key up.
       h.PressAtTick(95, Key::Esc);
     },
     110},
};

TEST_F(TitleTest, ReadsOneKeyAfterEachCycle) {
  for (const KeyScript& k : kKeyScripts) {
    SCOPED_TRACE(k.name);
    Machine m;
    RunOn(m, k.script);
    EXPECT_EQ(m.host.TicksElapsed(), k.ticksAtReturn);
  }
}

TEST(NewDirectionTest, GivesWholeDirectionsOneToEight) {
  Machine m;
  // Indexed by direction, with entry 0 unused. The assertions before the increment keep the index
  // within 1 to 8.
  std::array<int, 9> seen{};
  for (int k = 0; k < 2000; ++k) {
    const float dir = NewDirection(m.screen);
    ASSERT_EQ(dir, std::floor(dir));
    ASSERT_GE(dir, 1);
    ASSERT_LE(dir, 8);
    ++seen[static_cast<std::size_t>(dir)];
  }
  // An even spread would give 2000 / 8 = 250 each; 150 leaves room for chance while still catching
  // a direction that is rare or missing.
  for (std::size_t dir = 1; dir <= 8; ++dir) EXPECT_GT(seen[dir], 150) << dir;

  Machine fresh;
  // 0.7055 * 8 = 5.64, which falls in the sixth of eight equal parts.
  EXPECT_EQ(NewDirection(fresh.screen), 6);  // 11837123 / 16777216 = 0.7055...
}

// Directions run clockwise from 1, straight up, with y growing downwards: 2 takes (100, 50) to
// (101, 49). For a blocked move the target equals the start.
struct MoveCase {
  float x, y, dir;
  bool moves;
  float toX, toY;
};
// Positions range over 1 to 192 and 1 to 92. A letter is 8 pixels square, so at 192 it covers
// columns 192 to 199 and leaves the window's last column, 200, free; at 92 it likewise ends at row
// 99 of 100.
constexpr MoveCase kMoveCases[] = {
    // Free moves in all eight directions.
    {100, 50, 1, true, 100, 49},
    {100, 50, 2, true, 101, 49},
    {100, 50, 3, true, 101, 50},
    {100, 50, 4, true, 101, 51},
    {100, 50, 5, true, 100, 51},
    {100, 50, 6, true, 99, 51},
    {100, 50, 7, true, 99, 50},
    {100, 50, 8, true, 99, 49},
    // Up to the last row and column inside, and no further.
    {100, 2, 1, true, 100, 1},
    {100, 1, 1, false, 100, 1},
    {191, 50, 3, true, 192, 50},
    {192, 50, 3, false, 192, 50},
    {100, 91, 5, true, 100, 92},
    {100, 92, 5, false, 100, 92},
    {2, 50, 7, true, 1, 50},
    {1, 50, 7, false, 1, 50},
    // A blocked diagonal does not slide along the edge.
    {192, 50, 2, false, 192, 50},
    {100, 1, 2, false, 100, 1},
    {191, 2, 2, true, 192, 1},
    {192, 50, 4, false, 192, 50},
    {100, 92, 4, false, 100, 92},
    {1, 50, 6, false, 1, 50},
    {100, 92, 6, false, 100, 92},
    {1, 50, 8, false, 1, 50},
    {100, 1, 8, false, 100, 1},
    {2, 2, 8, true, 1, 1},
    // Edges do not block moves along them.
    {192, 1, 5, true, 192, 2},
    {1, 92, 3, true, 2, 92},
    {192, 92, 1, true, 192, 91},
    {1, 1, 4, true, 2, 2},
};

TEST(MoveLetterTest, MovesWithinTheWindowOnly) {
  for (const MoveCase& c : kMoveCases) {
    // MoveLetter changes its arguments in place, so it gets copies of the constant table's values.
    float x = c.x, y = c.y;
    EXPECT_EQ(MoveLetter(x, y, c.dir), c.moves) << c.x << "," << c.y << " dir " << c.dir;
    EXPECT_EQ(x, c.toX) << c.x << "," << c.y << " dir " << c.dir;
    EXPECT_EQ(y, c.toY) << c.x << "," << c.y << " dir " << c.dir;
  }
}

class StepLetterTest : public testing::Test {
 protected:
  void SetUp() override {
    m.screen.SetScreenMode(13);
    // Filled before the viewport is set, while coordinates still mean the whole screen. The colour
    // 1 shows afterwards exactly which pixels StepLetter touched.
    m.screen.FillBox(0, 0, 319, 199, 1);
    m.screen.SetViewport(60, 50, 260, 150);
  }
  Machine m;
  SpriteImage letter = SolidSquare(20);
};

TEST_F(StepLetterTest, ErasesItsSquareAndCopiesTheLetterWhereItNowStands) {
  float x = 100, y = 50, dir = 7;

  StepLetter(m.screen, letter, x, y, dir);

  EXPECT_EQ(x, 99);
  EXPECT_EQ(y, 50);
  EXPECT_EQ(dir, 7);
  // Still the generator's starting seed: a step that is not blocked draws no random number.
  EXPECT_EQ(m.screen.RandomSeed(), 327680u);
  const Pixels& now = m.screen.Screen();
  // Copied, not mixed with what was under its left column.
  EXPECT_TRUE(AllColour(now, kLeft + 99, kTop + 50, kLeft + 106, kTop + 57, 20));
  // The erased square is 9 by 9 at the old position, columns 100 to 108 and rows 50 to 58. The
  // letter, now at 99, covers columns up to 106 and rows up to 57, so the rest of that square
  // shows as 0.
  EXPECT_TRUE(AllColour(now, kLeft + 107, kTop + 50, kLeft + 108, kTop + 58, 0));
  EXPECT_TRUE(AllColour(now, kLeft + 100, kTop + 58, kLeft + 108, kTop + 58, 0));
  // The pixels just outside keep the 1. Column 99 at row 58 is among them, as the erasing starts
  // from the old column 100 and the letter ends at row 57.
  EXPECT_EQ(PixelAt(now, kLeft + 98, kTop + 50), 1);
  EXPECT_EQ(PixelAt(now, kLeft + 99, kTop + 58), 1);
  EXPECT_EQ(PixelAt(now, kLeft + 109, kTop + 50), 1);
  EXPECT_EQ(PixelAt(now, kLeft + 100, kTop + 59), 1);
}

TEST_F(StepLetterTest, ABlockedLetterStaysAndTriesItsNewDirectionNextStep) {
  // In the corner: up is blocked, then the first draw's down-left, then the second's down.
  struct Step {
    float x, y, dir;
  };
  // The 6 is the first direction a fresh generator gives, as in NewDirectionTest, so these values
  // hold only if nothing draws before the first step.
  const Step after[] = {{1, 1, 6}, {1, 1, 5}, {1, 2, 5}};
  float x = 1, y = 1, dir = 1;
  for (const Step& s : after) {
    StepLetter(m.screen, letter, x, y, dir);
    EXPECT_EQ(x, s.x);
    EXPECT_EQ(y, s.y);
    EXPECT_EQ(dir, s.dir);
    // Checked on blocked steps too: the letter is erased and put back even when it does not move.
    EXPECT_TRUE(AllColour(m.screen.Screen(), kLeft + static_cast<int>(x),
                          kTop + static_cast<int>(y), kLeft + static_cast<int>(x) + 7,
                          kTop + static_cast<int>(y) + 7, 20));
  }
}

// Where each letter stands and which way it goes, entry n for letter n; the blanks 6 and 10
// only draw directions.
struct LetterState {
  float x, y, dir;
};
using LetterTable = std::array<LetterState, 16>;

// Covers the blanks as well: their positions must stay 0, while their directions prove that they
// take their turn in the draws.
void ExpectLetters(const TitleLetters& letters, const LetterTable& expected) {
  for (std::size_t n = 1; n <= 15; ++n) {
    EXPECT_EQ(letters.LetterX[n], expected[n].x) << "letter " << n;
    EXPECT_EQ(letters.LetterY[n], expected[n].y) << "letter " << n;
    EXPECT_EQ(letters.LetterDir[n], expected[n].dir) << "letter " << n;
  }
}

struct CycleCase {
  const char* name;
  std::function<void(VirtualHost&)> keys;
  LetterTable letters;
  // The generator's state on return. One draw too many or too few changes it, even if the letters
  // happen to end in the right places.
  std::uint32_t seed;
};

// From 10:00, the clock seeds the generator at the tick the wait ends.
const CycleCase kCycleCases[] = {
    // The reading is 36001.62; in 20 steps from under the title no letter reaches an edge, so
    // the only draws are the cycle's 15 directions.
    {"one cycle from under the title",
     [](VirtualHost& h) { h.PressAtTick(30, Key::Esc); },
     {{{},
       {44, 26, 1},
       {72, 26, 2},
       {40, 46, 7},
       {48, 66, 6},
       {96, 66, 4},
       {0, 0, 5},
       {112, 46, 3},
       {120, 26, 2},
       {128, 26, 2},
       {0, 0, 2},
       {104, 46, 7},
       {132, 26, 1},
       {160, 26, 2},
       {148, 26, 1},
       {136, 26, 8}}},
     16177681},
    // The reading is 36000.03; over 250 cycles the edges block letters 1179 times, each block
    // a draw in its letter's turn.
    {"250 cycles, letters blocked at the edges",
     [](VirtualHost& h) {
       h.ModifierAtTick(1);
       // The wait ends at tick 1, so cycle 250 runs from 4981 to 5001. This Esc at 4996 falls
       // inside it and is read at its end, after 5000 steps.
       h.PressAtTick(1 + 20 * 250 - 5, Key::Esc);
     },
     {{{},
       {1, 20, 5},
       {82, 67, 2},
       {182, 52, 3},
       {20, 92, 3},
       {91, 1, 2},
       {0, 0, 4},
       {55, 21, 4},
       {175, 1, 1},
       {20, 2, 3},
       {0, 0, 1},
       {66, 92, 7},
       {101, 79, 4},
       {177, 92, 5},
       {149, 4, 8},
       {132, 92, 4}}},
     2488067},
};

TEST_F(TitleTest, LettersStartUnderTheTitleAndFollowTheClockSeededDraws) {
  for (const CycleCase& c : kCycleCases) {
    SCOPED_TRACE(c.name);
    Machine m;
    const TitleLetters after = RunOn(m, c.keys);

    ExpectLetters(after, c.letters);
    EXPECT_EQ(m.screen.RandomSeed(), c.seed);
    // A letter shows whole where no higher one, put or erased later in the step, comes near it.
    for (std::size_t n = 1; n <= 15; ++n) {
      if (n == 6 || n == 10) continue;
      bool covered = false;
      for (std::size_t k = n + 1; k <= 15; ++k) {
        if (k == 6 || k == 10) continue;
        // A higher letter moves at most one pixel in a step, so its letter and its 9-pixel erased
        // square stay within one column left and nine columns right of where it now stands. Beyond
        // a distance of 9 in either direction it cannot have touched letter n.
        covered = covered || (std::abs(after.LetterX[k] - after.LetterX[n]) <= 9 &&
                              std::abs(after.LetterY[k] - after.LetterY[n]) <= 9);
      }
      if (covered) continue;
      const int x = kLeft + static_cast<int>(after.LetterX[n]);
      const int y = kTop + static_cast<int>(after.LetterY[n]);
      EXPECT_TRUE(AllColour(m.screen.Screen(), x, y, x + 7, y + 7, LetterColour(n))) << n;
    }
  }
}

// Watches the frames of one long run and gathers what it sees in the counters and flags below,
// which the tests read after Run.
class LongRunTest : public TitleTest {
 protected:
  static constexpr int kCycles = 250;

  void SetUp() override {
    // GoogleTest calls only the most derived SetUp, so without this the screen mode would not be
    // set.
    TitleTest::SetUp();
    host.onShow = [this](Micros, const Pixels& frame) { Look(frame); };
    host.ModifierAtTick(1);
    host.PressAtTick(1 + 20 * kCycles - 5, Key::Esc);
  }

  // Letters reach the window's outermost rows and columns but never its edge lines; the blanks
  // stay where they were first shown.
  void Look(const Pixels& frame) {
    for (int x = kLeft; x <= kLeft + 200; ++x) {
      // Letters at 1 to 92 leave window rows 0 and 100 black, and the frame lies outside them, so
      // any colour here counts as a hit.
      if (PixelAt(frame, x, kTop) != 0 || PixelAt(frame, x, kTop + 100) != 0) ++edgeHits;
      if (PixelAt(frame, x, kTop + 1) != 0) top = true;
      // Row 99 is reached only by a letter at y = 92, since 92 + 7 = 99.
      if (PixelAt(frame, x, kTop + 99) != 0) bottom = true;
    }
    for (int y = kTop; y <= kTop + 100; ++y) {
      if (PixelAt(frame, kLeft, y) != 0 || PixelAt(frame, kLeft + 200, y) != 0) ++edgeHits;
      if (PixelAt(frame, kLeft + 1, y) != 0) left = true;
      if (PixelAt(frame, kLeft + 199, y) != 0) right = true;
    }
    for (int y = kTop; y <= kTop + 100; ++y) {
      for (int x = kLeft; x <= kLeft + 200; ++x) {
        const int colour = PixelAt(frame, x, y);
        // Where the title first puts blank 6: 60 + 84 = 144 across and 96 down. Blank 10 starts at
        // 60 + 116 = 176. Their colours are expected there and count as stray elsewhere.
        const bool inBlank6 = x >= 144 && x <= 151 && y >= 96 && y <= 103;
        const bool inBlank10 = x >= 176 && x <= 183 && y >= 96 && y <= 103;
        if ((colour == LetterColour(6) && !inBlank6) ||
            (colour == LetterColour(10) && !inBlank10)) {
          ++strayBlanks;
        }
      }
    }
  }

  int edgeHits = 0, strayBlanks = 0;
  bool top = false, bottom = false, left = false, right = false;
};

TEST_F(LongRunTest, LettersStayInsideTheWindow) {
  Run();

  EXPECT_EQ(host.TicksElapsed(), 1 + 20 * kCycles);
  EXPECT_EQ(edgeHits, 0);
  // The four flags guard against a run that passes only because the letters stayed clear of the
  // edges.
  EXPECT_TRUE(top);
  EXPECT_TRUE(bottom);
  EXPECT_TRUE(left);
  EXPECT_TRUE(right);
  for (std::size_t n = 1; n <= 15; ++n) {
    // The blanks' positions are 0, which the lower bounds below would reject.
    if (n == 6 || n == 10) continue;
    EXPECT_GE(letters.LetterX[n], 1) << n;
    EXPECT_LE(letters.LetterX[n], 192) << n;
    EXPECT_GE(letters.LetterY[n], 1) << n;
    EXPECT_LE(letters.LetterY[n], 92) << n;
  }
  // The frame must still be whole at the end, as an erased square reaching past the window would
  // have cut into it.
  EXPECT_TRUE(AllColour(screen.Screen(), 59, 49, 261, 49, 3));
  EXPECT_TRUE(AllColour(screen.Screen(), 59, 151, 261, 151, 3));
  EXPECT_TRUE(AllColour(screen.Screen(), 59, 49, 59, 151, 3));
  EXPECT_TRUE(AllColour(screen.Screen(), 261, 49, 261, 151, 3));
}

TEST_F(LongRunTest, TheBlanksAreNeverDrawnAgain) {
  Run();

  EXPECT_EQ(strayBlanks, 0);
  for (const std::size_t n : {6u, 10u}) {
    EXPECT_EQ(letters.LetterX[n], 0) << n;
    EXPECT_EQ(letters.LetterY[n], 0) << n;
  }
}

}  // namespace
}  // namespace flonk
