#include "game/victory.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "case_name.h"
#include "game/step.h"
#include "game/tick_wait.h"
#include "game_fixture.h"
#include "recording_host.h"
#include "screen/clock.h"

namespace flonk {
namespace {

// --- Seconds -----------------------------------------------------------------------------

struct SecondsCase {
  const char* name;
  Micros start;         // time of day of the game's first step
  Micros length;        // how long its steps run
  std::int32_t before;  // LastSecond when the game starts
  float seconds;        // what the game ends with
};

void PrintTo(const SecondsCase& c, std::ostream* os) {
  *os << c.name;
}

class SecondsTest : public testing::TestWithParam<SecondsCase> {};

TEST_P(SecondsTest, CountsTheWholeClockSecondsTheStepsRanIn) {
  const SecondsCase& c = GetParam();
  Machine machine(c.start);
  GameState state;
  state.LastSecond = c.before;
  // A step a tick, as the game runs them.
  do {
    TickClock(machine.screen, state);
    TickWait(machine.screen);
  } while (machine.host.Now() <= c.length);
  TickClock(machine.screen, state);
  EXPECT_EQ(state.Seconds, c.seconds);
  EXPECT_EQ(static_cast<float>(state.LastSecond), state.ThisSecond);
}

using std::chrono::milliseconds;
INSTANTIATE_TEST_SUITE_P(
    Games, SecondsTest,
    testing::Values(
        // The seconds 10, 11, 12, 13 and 14.
        SecondsCase{"From10Point9To14Point1", milliseconds(10'900), milliseconds(3'200), 0, 5},
        SecondsCase{"InsideOneSecond", milliseconds(10'100), milliseconds(800), 0, 1},
        // The first game of a run finds second 0 already counted.
        SecondsCase{"FirstSecondAfterMidnight", milliseconds(100), milliseconds(2'400), 0, 2},
        // The previous game ended in second 10 and this one starts in it.
        SecondsCase{"CarriedOverFromTheLastGame", milliseconds(10'200), milliseconds(2'300), 10, 2},
        // 86399, then 0 after the drop at midnight.
        SecondsCase{"AcrossMidnight", StartOfTick(kTicksPerDay - 10), milliseconds(1'000), 86398,
                    2}),
    CaseName<SecondsCase>);

TEST(TickClockTest, AFreshRunHasCountedSecondZero) {
  // So that a first game in the first second after midnight shows one less.
  Machine machine(std::chrono::milliseconds(300));
  GameState state;
  TickClock(machine.screen, state);
  EXPECT_EQ(state.Seconds, 0);
  EXPECT_EQ(state.LastSecond, 0);
}

TEST(TickClockTest, LastSecondCarriesOverToTheNextGame) {
  Machine machine(std::chrono::milliseconds(20'500));
  GameState state;
  TickClock(machine.screen, state);
  ASSERT_EQ(state.LastSecond, 20);
  NewGame(machine.screen, state);  // 49 ticks of grid: the clock is in second 23 now
  EXPECT_EQ(state.LastSecond, 20);
  EXPECT_EQ(state.Seconds, 0);
  TickClock(machine.screen, state);
  EXPECT_EQ(state.Seconds, 1);
  EXPECT_EQ(state.LastSecond, 23);
}

// --- The catch ---------------------------------------------------------------------------

struct MeetCase {
  float markerX, markerY, circleX;
  std::int16_t circleY;
  bool meet;
};

TEST(PiecesMeetTest, BothCoordinatesMustBeEqual) {
  const MeetCase cases[] = {
      {211, 189, 211, 189, true},  {2, 2, 2, 2, true},          {310, 189, 310, 189, true},
      {211, 178, 211, 189, false}, {200, 189, 211, 189, false}, {189, 211, 211, 189, false},
  };
  for (const MeetCase& c : cases) {
    GameState state;
    state.MarkerX = c.markerX;
    state.MarkerY = c.markerY;
    state.CircleX = c.circleX;
    state.CircleY = c.circleY;
    EXPECT_EQ(PiecesMeet(state), c.meet) << "marker (" << c.markerX << ", " << c.markerY
                                         << "), circle (" << c.circleX << ", " << c.circleY << ")";
  }
}

TEST_F(GameTest, TheMarkerSteppingOntoTheStillCircleCatchesIt) {
  state.Slowness = 2.5;
  PlaceMarker(200, 189);
  PlaceCircle(211, 189);
  Press(Key::Right);
  EXPECT_TRUE(GameStep(machine.screen, state));
}

TEST_F(GameTest, EscDoesNotEndAGame) {
  state.Slowness = 2.5;
  PlaceMarker(2, 2);
  PlaceCircle(211, 189);
  Press(Key::Esc);
  EXPECT_FALSE(GameStep(machine.screen, state));
  EXPECT_EQ(state.KeyText, Key::Esc.Text());
}

struct Spot {
  float x, y;
};

class CatchTest : public GameTest {
 protected:
  // Step after step from the same cells, until the circle has drawn every direction (0 down,
  // 1 right, 2 up, 3 left): whether the step ends in a catch, for each of them.
  void ExpectCatches(Spot marker, const BiosKey* key, Spot circle, const bool (&meet)[4]) {
    state.Slowness = 0;
    std::set<int> drawn;
    for (int step = 0; step < 100 && drawn.size() < 4; ++step) {
      PlaceMarker(marker.x, marker.y);
      PlaceCircle(circle.x, static_cast<std::int16_t>(circle.y));
      if (key != nullptr) Press(*key);
      const bool met = GameStep(machine.screen, state);
      const int direction = static_cast<int>(state.Direction);
      drawn.insert(direction);
      EXPECT_EQ(met, meet[direction]) << "circle direction " << direction;
    }
    EXPECT_EQ(drawn.size(), 4u);
  }
};

TEST_F(CatchTest, TheCircleSteppingOntoTheMarkerIsCaught) {
  // From the top-left corner only down and right are open; right is the marker's cell.
  ExpectCatches({13, 2}, nullptr, {2, 2}, {false, true, false, false});
}

TEST_F(CatchTest, OnlyACircleThatStaysIsCaughtByTheMarkerMovingOntoIt) {
  // The marker moves right onto the circle's cell. Down and right: the circle has left it;
  // left: the two swap cells; up: blocked at the top row, the circle stays and is caught.
  ExpectCatches({13, 2}, &Key::Right, {24, 2}, {false, false, true, false});
}

// --- The victory screen ------------------------------------------------------------------

const std::vector<int> kOnePass = {32, 33, 34, 35, 36, 37, 38, 39, 40};

std::vector<int> Passes(int count) {
  std::vector<int> colours;
  for (int pass = 0; pass < count; ++pass)
    colours.insert(colours.end(), kOnePass.begin(), kOnePass.end());
  return colours;
}

class VictoryTest : public testing::Test {
 protected:
  // What a shown frame tells: when, the colour of row 1, and row 2 as text once it is lit.
  struct Frame {
    Micros at;
    std::set<int> firstRowColours;
    std::string secondRow;  // empty while the row is dark
  };

  VictoryTest() {
    host.SetTimeLimit(std::chrono::minutes(1));
    state.Seconds = 7;
    host.onShow = [this](Micros at, const Pixels& frame) {
      Frame seen{at, RowColours(frame, 1), ""};
      if (!RowColours(frame, 2).empty()) seen.secondRow = TextRow(frame, 2);
      frames.push_back(seen);
    };
  }
  void PressAt(Micros at, BiosKey key) { flonk::PressAt(host, at, key); }

  // The frames in which row 1 took a new colour, each change once.
  std::vector<Frame> Changes() const {
    std::vector<Frame> changes;
    for (const Frame& frame : frames) {
      if (frame.firstRowColours.size() != 1) continue;
      if (changes.empty() || changes.back().firstRowColours != frame.firstRowColours) {
        changes.push_back(frame);
      }
    }
    return changes;
  }
  // Row 1's colour from frame to frame, each change once.
  std::vector<int> ColourChanges() const {
    std::vector<int> colours;
    for (const Frame& change : Changes()) colours.push_back(*change.firstRowColours.begin());
    return colours;
  }
  // The times at which row 1 took each new colour.
  std::vector<Micros> ColourTimes() const {
    std::vector<Micros> times;
    for (const Frame& change : Changes()) times.push_back(change.at);
    return times;
  }

  RecordingHost host;
  TestFacility screen{host};
  GameState state;
  std::vector<Frame> frames;
};

TEST_F(VictoryTest, ShowsTheFlashingMessageAndTheSeconds) {
  screen.FillBox(0, 0, 319, 199, kJunkColour);
  frames.clear();
  PressAt(Micros{0}, Key::Esc);
  ShowVictory(screen, state);
  EXPECT_EQ(ColourChanges(), kOnePass);
  EXPECT_EQ(TextRow(screen.Screen(), 1), TextLine("Du hast gewonnen !!!"));
  EXPECT_EQ(TextRow(screen.Screen(), 2), TextLine("Und zwar in  7  Sekunden"));
  EXPECT_EQ(RowColours(screen.Screen(), 2), std::set<int>{40});
  // Cleared once at the start: nothing else is left.
  EXPECT_TRUE(AllColour(screen.Screen(), 0, 16, 319, 199, 0));
  EXPECT_TRUE(AllColour(screen.Screen(), 8 * 24, 8, 319, 15, 0));
  EXPECT_EQ(screen.Cursor(), (TextCursor{3, 1}));
}

TEST_F(VictoryTest, TheSecondRowAppearsAtTheEndOfThePassAndStays) {
  PressAt(Micros{0}, {'a', 0});
  PressAt(Micros{0}, Key::Esc);
  ShowVictory(screen, state);
  std::size_t firstLit = frames.size();
  for (std::size_t k = 0; k < frames.size(); ++k) {
    if (!frames[k].secondRow.empty() && firstLit == frames.size()) firstLit = k;
  }
  ASSERT_LT(firstLit, frames.size());
  // Dark during the first pass, whose last colour is already shown ...
  EXPECT_EQ(frames[firstLit - 1].firstRowColours, std::set<int>{40});
  // ... and shown from then on, through the second pass, without being cleared.
  for (std::size_t k = firstLit; k < frames.size(); ++k) {
    EXPECT_EQ(frames[k].secondRow, TextLine("Und zwar in  7  Sekunden")) << "frame " << k;
  }
}

TEST_F(VictoryTest, EscInTheMiddleOfAPassTakesEffectAtItsEnd) {
  PressAt(std::chrono::milliseconds(200), Key::Esc);
  ShowVictory(screen, state);
  EXPECT_EQ(ColourChanges(), kOnePass);
  EXPECT_EQ(TextRow(screen.Screen(), 2), TextLine("Und zwar in  7  Sekunden"));
}

TEST_F(VictoryTest, OtherKeysAreTakenOnePerPass) {
  for (const BiosKey key : {BiosKey{'a', 0}, Key::Down, Key::Enter, Key::Esc})
    PressAt(Micros{0}, key);
  ShowVictory(screen, state);
  EXPECT_EQ(ColourChanges(), Passes(4));
  // The Esc is taken as well: the menu does not see it.
  EXPECT_TRUE(screen.Keys().Empty());
}

TEST_F(VictoryTest, WithoutEscThePassesGoOn) {
  PressAt(std::chrono::seconds(3), Key::Esc);
  ShowVictory(screen, state);
  // About 0.45 s a pass: the Esc at 3 s is read at the end of the seventh.
  EXPECT_EQ(ColourChanges(), Passes(7));
}

TEST_F(VictoryTest, EachColourStaysAboutFiftyMilliseconds) {
  PressAt(Micros{0}, {'a', 0});
  PressAt(Micros{0}, Key::Esc);
  ShowVictory(screen, state);
  const std::vector<Micros> times = ColourTimes();
  ASSERT_EQ(times.size(), 18u);
  for (std::size_t k = 1; k < times.size(); ++k) {
    EXPECT_GE(times[k] - times[k - 1], std::chrono::milliseconds(50)) << "colour " << k;
    EXPECT_LT(times[k] - times[k - 1], std::chrono::milliseconds(52)) << "colour " << k;
  }
  EXPECT_EQ(state.PauseCount, 20000);
}

struct SecondsTextCase {
  float seconds;
  const char* row;
};

TEST_F(VictoryTest, TheNumberStandsWithTwoBlanksOnEitherSide) {
  const SecondsTextCase cases[] = {{1, "Und zwar in  1  Sekunden"},
                                   {7, "Und zwar in  7  Sekunden"},
                                   {123, "Und zwar in  123  Sekunden"}};
  for (const SecondsTextCase& c : cases) {
    state.Seconds = c.seconds;
    PressAt(host.Now(), Key::Esc);
    ShowVictory(screen, state);
    EXPECT_EQ(TextRow(screen.Screen(), 2), TextLine(c.row));
  }
}

}  // namespace
}  // namespace flonk
