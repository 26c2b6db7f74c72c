/*
 * Scripts key presses on a virtual clock, runs the menu to its end and then checks what it drew,
 * what it stored and how it finished. The menu holds the thread until it returns or throws, so
 * keys and frame recording are set up before the call. While it runs, a callback condenses each
 * shown frame into a few facts, and the tests later read these to judge colours and timing.
 * Playing ends in a level typed at the slowness prompt, quitting in a thrown program end.
 */
#include "frontend/menu.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "case_name.h"
#include "machine.h"
#include "recording_host.h"
#include "screen/program_end.h"

namespace flonk {
namespace {

constexpr int kEntryRow = 8;    // "(1)    Spielen?", the line that changes colour
constexpr int kPromptRow = 21;  // where the slowness prompt starts

class MenuTest : public testing::Test {
 protected:
  // What a shown frame tells: the colours of the first entry and whether the prompt below the
  // menu has begun.
  struct Frame {
    Micros at;
    std::set<int> entryColours;
    bool promptShown;
  };

  void SetUp() override {
    // The limit is virtual time, so a menu that never gets its key ends the test instead of
    // looping forever.
    host.SetTimeLimit(std::chrono::seconds(60));
    host.onShow = [this](Micros at, const Pixels& frame) {
      // A blank row yields an empty colour set, which is how a frame tells that the entry or the
      // prompt is not drawn yet.
      frames.push_back({at, RowColours(frame, kEntryRow), !RowColours(frame, kPromptRow).empty()});
    };
  }

  // The entry's colour in each frame shown while the menu waited for its key.
  std::vector<int> EntryColoursBeforePrompt() const {
    std::vector<int> colours;
    for (const Frame& frame : frames) {
      // Frames from before the first entry is drawn are dropped too, so index 0 is the first pass.
      if (frame.promptShown || frame.entryColours.empty()) continue;
      EXPECT_EQ(frame.entryColours.size(), 1u) << "the entry is drawn in one colour";
      colours.push_back(*frame.entryColours.begin());
    }
    return colours;
  }

  // "1" after `ticks` ticks from now, then the level typed at the prompt and Enter.
  void ChooseToPlayAfter(std::int64_t ticks, std::string_view level = "0") {
    // Counting from the present tick lets a test call this again on a host whose clock has already
    // run.
    const std::int64_t now = host.TicksElapsed();
    host.TypeAtTick(now + ticks, "1");
    host.TypeAtTick(now + ticks + 1, level);
    host.PressAtTick(now + ticks + 1, Key::Enter);
  }

  void ExpectMenuTexts() {
    struct Expected {
      int row, column, colour;
      std::string_view text;
    };
    // The first entry is left out because its colour is random; it gets a range check below.
    const Expected fixed[] = {
        {1, 1, 4, "Wilkommen!"},
        {3, 1, 4, "Willst du..."},
        {9, 5, 14, "(2)    dir die Highscore ansehen?"},
        {11, 5, 11, "(3)    das Spiel verlassen?"},
    };
    const Pixels& pixels = screen.Screen();
    for (const Expected& line : fixed) {
      EXPECT_EQ(TextRow(pixels, line.row), TextLine(line.text, line.column)) << "row " << line.row;
      EXPECT_EQ(RowColours(pixels, line.row), std::set<int>{line.colour}) << "row " << line.row;
    }
    EXPECT_EQ(TextRow(pixels, kEntryRow), TextLine("(1)    Spielen?", 5));
    const std::set<int> entry = RowColours(pixels, kEntryRow);
    // The size must be certain before begin() is dereferenced, hence ASSERT rather than EXPECT.
    ASSERT_EQ(entry.size(), 1u);
    EXPECT_GE(*entry.begin(), 1);
    EXPECT_LE(*entry.begin(), 200);
  }

  // The host is declared before the screen, which is constructed from it.
  RecordingHost host;
  TestFacility screen{host};
  GameState state;
  std::vector<Frame> frames;
};

TEST_F(MenuTest, ShowsItsTextsAtTheirPlacesInTheirColours) {
  ChooseToPlayAfter(20);
  ShowMenu(screen, state);

  ExpectMenuTexts();
  for (const int row : {2, 4, 5, 6, 7, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20}) {
    EXPECT_TRUE(AllColour(screen.Screen(), 0, 8 * (row - 1), 319, 8 * row - 1, 0)) << "row " << row;
  }
  EXPECT_EQ(state.Slowness, 0);
}

TEST_F(MenuTest, KeyOneAlreadyWaitingGoesToThePromptBeforeTheFirstEntryIsShown) {
  host.TypeAtTick(0, "1");
  host.TypeAtTick(1, "6");
  host.PressAtTick(1, Key::Enter);
  ShowMenu(screen, state);

  EXPECT_TRUE(AllColour(screen.Screen(), 0, 56, 319, 63, 0));
  for (const Frame& frame : frames) EXPECT_TRUE(frame.entryColours.empty());
  EXPECT_EQ(state.Slowness, 6);
}

struct IgnoredKey {
  const char* name;
  BiosKey key;
  friend void PrintTo(const IgnoredKey& c, std::ostream* os) { *os << c.name; }
};

class MenuIgnoresKey : public MenuTest, public testing::WithParamInterface<IgnoredKey> {};

TEST_P(MenuIgnoresKey, AndGoesOnChangingTheEntrysColour) {
  host.PressAtTick(5, GetParam().key);
  ChooseToPlayAfter(20);
  ShowMenu(screen, state);

  // Between the key and "1" the loop kept running and the prompt had not begun.
  std::set<int> coloursAfterKey;
  for (const Frame& frame : frames) {
    if (frame.at < host.TickTime(20)) {
      EXPECT_FALSE(frame.promptShown);
    }
    // The window opens after tick 6 so that the key pressed at tick 5 has had time to be read.
    // More than one colour inside it proves that the loop still redraws.
    if (frame.at > host.TickTime(6) && frame.at < host.TickTime(20)) {
      coloursAfterKey.insert(frame.entryColours.begin(), frame.entryColours.end());
    }
  }
  EXPECT_GT(coloursAfterKey.size(), 1u);
  ExpectMenuTexts();
  EXPECT_EQ(state.Slowness, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, MenuIgnoresKey,
    testing::Values(IgnoredKey{"Two", Key::Character('2')},
                    IgnoredKey{"Letter", Key::Character('a')}, IgnoredKey{"Enter", Key::Enter},
                    IgnoredKey{"Esc", Key::Esc}, IgnoredKey{"UpArrow", Key::Up},
                    IgnoredKey{"F1", Key::F(1)},
                    // Extended keys whose second character is a menu digit: Alt+N, Alt+comma.
                    IgnoredKey{"AltN", Key::Extended('1')},
                    IgnoredKey{"AltComma", Key::Extended('3')}),
    CaseName<IgnoredKey>);

TEST_F(MenuTest, EntryColourIsTheNextRandomNumberTakenToOneTo200OnEveryPass) {
  ChooseToPlayAfter(200);
  ShowMenu(screen, state);

  // The same generator, started afresh, tells which colours the passes must have drawn.
  VirtualHost otherHost;
  // A second host keeps these draws apart from the menu's own. The comparison needs exactly one
  // recorded frame and one random number per pass; an extra of either would shift every later
  // pair.
  TestFacility reference{otherHost};
  const std::vector<int> seen = EntryColoursBeforePrompt();
  ASSERT_GT(seen.size(), 100u);
  for (std::size_t pass = 0; pass < seen.size(); ++pass) {
    // The cast drops the fraction: 0.5 gives 100 + 1 = 101, and a number just below 1 gives 200.
    const int expected = static_cast<int>(reference.NextRandom() * 200) + 1;
    ASSERT_EQ(seen[pass], expected) << "pass " << pass;
    ASSERT_GE(seen[pass], 1);
    ASSERT_LE(seen[pass], 200);
  }
  EXPECT_GT(std::set<int>(seen.begin(), seen.end()).size(), 50u);
}

// The loop once ran as fast as the machine; here it makes about a hundred passes a second.
TEST_F(MenuTest, RedrawsTheEntryAboutAHundredTimesASecond) {
  constexpr std::int64_t kTicks = 182;  // ten seconds
  ChooseToPlayAfter(kTicks);
  ShowMenu(screen, state);

  const std::size_t passes = EntryColoursBeforePrompt().size();
  const double seconds = std::chrono::duration<double>(host.TickTime(kTicks)).count();
  // Over ten seconds this allows about 950 to 1050 passes.
  EXPECT_GE(static_cast<double>(passes), 95 * seconds);
  EXPECT_LE(static_cast<double>(passes), 105 * seconds);
}

struct QuitCase {
  const char* name;
  std::int64_t tick;  // when "3" is pressed
  int cursorRow;      // where the last line end of the menu left the cursor
  friend void PrintTo(const QuitCase& c, std::ostream* os) { *os << c.name; }
};

class MenuQuits : public MenuTest, public testing::WithParamInterface<QuitCase> {};

TEST_P(MenuQuits, OnKeyThreeWithoutFurtherOutput) {
  host.TypeAtTick(GetParam().tick, "3");
  try {
    ShowMenu(screen, state);
    // FAIL leaves the test body at once, so the checks below run only after a program end was
    // caught.
    FAIL() << "the menu returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_TRUE(screen.Screen() == host.Shown()) << "something was drawn after the last frame shown";
  EXPECT_EQ(screen.Cursor(), (TextCursor{GetParam().cursorRow, 1}));
  EXPECT_TRUE(AllColour(screen.Screen(), 0, 8 * (kPromptRow - 1), 319, 199, 0));
}

// A "3" waiting at the start is taken before the first entry is printed, so the cursor stands
// below row 11, at 12. Later, each reprint of row 8 leaves it on row 9.
INSTANTIATE_TEST_SUITE_P(Keys, MenuQuits,
                         testing::Values(QuitCase{"WaitingAtTheStart", 0, 12},
                                         QuitCase{"AfterSomePasses", 5, kEntryRow + 1}),
                         CaseName<QuitCase>);

TEST_F(MenuTest, IsDrawnAfreshOnAClearedScreenEveryTime) {
  // The second round also starts from the first one's leftover menu and prompt, beneath the fill.
  for (const std::string_view level : {"4", "7"}) {
    screen.FillBox(0, 0, 319, 199, 7);
    screen.SetTextColour(9);
    screen.SetTextPosition(15, 30);
    screen.PrintText("junk", LineEnd::No);
    ChooseToPlayAfter(3, level);
    ShowMenu(screen, state);

    ExpectMenuTexts();
    // Row 21 is skipped because it holds the prompt and the typed level; row 22 is checked for the
    // hint below.
    for (const int row : {2, 4, 5, 6, 7, 10, 12, 13, 14, 15, 16, 17, 18, 19, 20, 23, 24, 25}) {
      EXPECT_TRUE(AllColour(screen.Screen(), 0, 8 * (row - 1), 319, 8 * row - 1, 0))
          << "row " << row;
    }
    EXPECT_EQ(TextRow(screen.Screen(), 22), TextLine("higher = easier"));
  }
  EXPECT_EQ(state.Slowness, 7);
}

}  // namespace
}  // namespace flonk
