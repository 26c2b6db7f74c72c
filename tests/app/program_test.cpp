#include "app/program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game_fixture.h"
#include "recording_host.h"
#include "screen/program_end.h"

namespace flonk {
namespace {

// The script, in ticks from the start. Each part of the run takes a known number of ticks, so
// each key can be pressed when the program comes to read it.
constexpr std::int64_t kIntroEsc = 0;  // read by the intro's first Esc check
constexpr std::int64_t kTitleKey = 1;  // ends the title's key wait; read after 20 steps
constexpr std::int64_t kFirstMenu = kTitleKey + 20 + 2;
constexpr std::int64_t kGridTicks = 49;
constexpr int kRights = 19, kDowns = 17;  // from (2, 2) to the circle at (211, 189)
constexpr std::int64_t kSteps = kRights + kDowns;
// The grid, then the first step's wait; its key is read one tick later, one step a tick on.
constexpr std::int64_t kFirstSteps = kFirstMenu + kGridTicks + 1;
constexpr std::int64_t kFirstCatch = kFirstSteps + kSteps - 1;
// Pressed in the middle of the victory screen's first pass, which lasts nine pauses of 50 ms,
// a little over 8 ticks; the menu and the prompt take no time of their own.
constexpr std::int64_t kFirstVictoryEsc = kFirstCatch + 3;
constexpr std::int64_t kVictoryPass = 8;
constexpr std::int64_t kSecondSteps = kFirstCatch + kVictoryPass + kGridTicks + 1;
constexpr std::int64_t kSecondVictoryEsc = kSecondSteps + kSteps + 2;

bool GridComplete(const Pixels& frame) {
  for (int x = 0; x <= 319; x += 11) {
    if (PixelAt(frame, x, 5) != 9) return false;
  }
  for (int y = 0; y <= 198; y += 11) {
    if (PixelAt(frame, 5, y) != 10) return false;
  }
  return true;
}

bool AnyPixelOf(const Pixels& frame, int left, int top, int colour) {
  for (int y = top; y < top + 8; ++y) {
    for (int x = left; x < left + 8; ++x) {
      if (PixelAt(frame, x, y) == colour) return true;
    }
  }
  return false;
}

// What a shown frame tells of the run, with the program's state at that moment.
struct Frame {
  std::int64_t tick;
  GameState state;
  bool grid;                   // all 49 lines of the playfield stand
  bool piecesAtStart;          // the yellow marker at (2, 2) and the red circle at (211, 189)
  std::string victorySeconds;  // row 2 of the victory screen, once it is printed
};

void PressArrows(VirtualHost& host, std::int64_t first) {
  for (int k = 0; k < kSteps; ++k)
    host.PressAtTick(first + k, k < kRights ? Key::Right : Key::Down);
}

class ProgramTest : public testing::Test {
 protected:
  ProgramTest() {
    host.SetTimeLimit(std::chrono::minutes(2));
    host.PressAtTick(kIntroEsc, Key::Esc);
    host.PressAtTick(kTitleKey, Key::Esc);
    // "1" at the menu, then the level: at 2.5 the circle never moves.
    host.TypeAtTick(kFirstMenu, "12.5");
    host.PressAtTick(kFirstMenu, Key::Enter);
    PressArrows(host, kFirstSteps);
    host.PressAtTick(kFirstVictoryEsc, Key::Esc);
    host.TypeAtTick(kFirstVictoryEsc, "12.5");
    host.PressAtTick(kFirstVictoryEsc, Key::Enter);
    PressArrows(host, kSecondSteps);
    host.PressAtTick(kSecondVictoryEsc, Key::Esc);
    host.TypeAtTick(kSecondVictoryEsc, "3");
    host.onShow = [this](Micros, const Pixels& frame) { Watch(frame); };
  }

  void Watch(const Pixels& frame) {
    Frame seen{host.TicksElapsed(), program.state, GridComplete(frame), false, ""};
    seen.piecesAtStart = seen.grid && AnyPixelOf(frame, 2, 2, 14) && AnyPixelOf(frame, 211, 189, 4);
    if (!seen.grid && RowColours(frame, 2) == std::set<int>{40}) {
      seen.victorySeconds = TextRow(frame, 2);
    }
    frames.push_back(std::move(seen));
  }

  // The frames of each game: the runs of frames that show the whole grid.
  std::vector<std::vector<Frame>> Games() const {
    std::vector<std::vector<Frame>> games;
    bool inGame = false;
    for (const Frame& frame : frames) {
      if (frame.grid && !inGame) games.emplace_back();
      if (frame.grid) games.back().push_back(frame);
      inGame = frame.grid;
    }
    return games;
  }

  // Runs the program to its end and gives the status it ended with.
  int Run() {
    try {
      program.Run(screen);
    } catch (const ProgramEnd& end) {
      return end.status;
    }
  }

  Program program;
  RecordingHost host;
  TestFacility screen{host};
  std::vector<Frame> frames;
};

TEST_F(ProgramTest, TwoGamesThenQuitFromTheMenu) {
  EXPECT_EQ(Run(), 0);
  EXPECT_TRUE(host.ScriptDone());
  EXPECT_TRUE(screen.Keys().Empty());
  EXPECT_EQ(host.Beeps(), 0) << "no key was pressed into a full queue";

  // Two runs of frames with the whole grid, with the screen cleared between them: the grid
  // was drawn afresh for the second game.
  const auto games = Games();
  ASSERT_EQ(games.size(), 2u);
  for (std::size_t g = 0; g < games.size(); ++g) {
    SCOPED_TRACE("game " + std::to_string(g + 1));
    // Every game starts the same way, on a freshly drawn grid.
    const auto start = std::find_if(games[g].begin(), games[g].end(),
                                    [](const auto& frame) { return frame.piecesAtStart; });
    ASSERT_NE(start, games[g].end());
    EXPECT_EQ(start->tick, (g == 0 ? kFirstSteps : kSecondSteps) - 1);
    EXPECT_EQ(start->state.Seconds, 0);
    EXPECT_EQ(start->state.StepCount, 0);
    EXPECT_EQ(start->state.MarkerX, 2);
    EXPECT_EQ(start->state.MarkerY, 2);
    EXPECT_EQ(start->state.CircleX, 211);
    EXPECT_EQ(start->state.CircleY, 189);
    EXPECT_EQ(start->state.Slowness, 2.5);

    // One cell a step in the order typed; the circle never moves at a level of 2.5.
    std::vector<std::pair<float, float>> path;
    for (auto frame = start; frame != games[g].end(); ++frame) {
      const std::pair<float, float> at{frame->state.MarkerX, frame->state.MarkerY};
      if (path.empty() || path.back() != at) path.push_back(at);
      EXPECT_EQ(frame->state.CircleX, 211);
      EXPECT_EQ(frame->state.CircleY, 189);
    }
    std::vector<std::pair<float, float>> typed{{2, 2}};
    for (int k = 1; k <= kRights; ++k) typed.emplace_back(2 + 11 * k, 2);
    for (int k = 1; k <= kDowns; ++k) typed.emplace_back(211, 2 + 11 * k);
    EXPECT_EQ(path, typed);
  }

  // Each victory shows its own game's seconds: 36 steps, about two seconds.
  std::vector<float> victories;
  bool inVictory = false;
  for (const auto& frame : frames) {
    const bool shown = !frame.victorySeconds.empty();
    if (shown && !inVictory) {
      const float seconds = frame.state.Seconds;
      victories.push_back(seconds);
      const std::string number = std::to_string(static_cast<int>(seconds));
      EXPECT_EQ(frame.victorySeconds, TextLine("Und zwar in  " + number + "  Sekunden"));
    }
    if (shown) {
      EXPECT_EQ(frame.state.Seconds, victories.back());
    }
    inVictory = shown;
  }
  for (const float seconds : victories) {
    EXPECT_GE(seconds, 2);
    EXPECT_LE(seconds, 3);
  }
  EXPECT_EQ(victories.size(), 2u);

  // The second game ended on the circle as well.
  EXPECT_EQ(program.state.MarkerX, 211);
  EXPECT_EQ(program.state.MarkerY, 189);
}

}  // namespace
}  // namespace flonk
