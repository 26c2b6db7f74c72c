#include "frontend/slowness_prompt.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>

#include "case_name.h"
#include "machine.h"

namespace flonk {
namespace {

const std::string kPrompt = "Level of slowlyness (0-9): ? ";
const std::string kRefusal = "Korrigieren Sie die Eingabe";
const std::string kHint = "higher = easier";

// Whether every lit pixel of text rows `first` to `last` is blue.
testing::AssertionResult AllLitBlue(const Pixels& pixels, int first, int last) {
  for (int y = 8 * (first - 1); y < 8 * last; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int colour = PixelAt(pixels, x, y);
      if (colour != 0 && colour != 1) {
        return testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is colour " << colour;
      }
    }
  }
  return testing::AssertionSuccess();
}

class SlownessPromptTest : public testing::Test {
 protected:
  void SetUp() override { m.host.SetTimeLimit(std::chrono::seconds(30)); }

  // Each entry, ended by Enter, typed one tick after the one before.
  void Type(std::initializer_list<std::string_view> entries) {
    std::int64_t tick = 1;
    for (const std::string_view entry : entries) {
      m.host.TypeAtTick(tick++, std::string(entry) + Key::Enter.Text());
    }
  }

  // Runs the prompt until it waits for an entry that never comes, so that the screen can be
  // looked at as the player sees it then.
  void AskUntilItWaits() { EXPECT_THROW(AskSlowness(m.screen, state), VirtualTimeout); }

  std::string Row(int row) const { return TextRow(m.screen.Screen(), row); }
  // The first columns of a row, for a row whose rest holds the line editor's mark.
  std::string RowStart(int row) const { return Row(row).substr(0, kPrompt.size()); }
  bool RowBlank(int row) const { return Row(row) == TextLine(""); }

  Machine m;
  GameState state;
};

// An entry and the level it stands for. What the entry reads as is the number parser's
// (number_parse_test.cpp); these are the prompt's bounds, which take the number as it is.
struct Entry {
  const char* name;
  const char* typed;
  float level;
  friend void PrintTo(const Entry& c, std::ostream* os) { *os << c.name; }
};

class SlownessPromptAccepts : public SlownessPromptTest,
                              public testing::WithParamInterface<Entry> {};

TEST_P(SlownessPromptAccepts, AndReturnsWithTheLevelSet) {
  state.Slowness = 42;
  Type({GetParam().typed});
  AskSlowness(m.screen, state);

  EXPECT_EQ(state.Slowness, GetParam().level);
  EXPECT_EQ(Row(21), TextLine(kPrompt + GetParam().typed));
  EXPECT_EQ(Row(22), TextLine(kHint));
  EXPECT_TRUE(RowBlank(23));
  EXPECT_TRUE(RowBlank(24));
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{23, 1}));
  EXPECT_TRUE(AllLitBlue(m.screen.Screen(), 1, 25));
}

INSTANTIATE_TEST_SUITE_P(Entries, SlownessPromptAccepts,
                         testing::Values(Entry{"Zero", "0", 0}, Entry{"Nine", "9", 9},
                                         Entry{"Fraction", "2.5", 2.5f}),
                         CaseName<Entry>);

// Which entries are refused is the number parser's; the prompt's is where the refusal goes.
TEST_F(SlownessPromptTest, RefusesWithTheMessageAndAsksAgainBelowIt) {
  Type({"abc"});
  AskUntilItWaits();

  EXPECT_EQ(state.Slowness, -1);
  EXPECT_EQ(Row(21), TextLine(kPrompt + "abc"));
  EXPECT_TRUE(RowBlank(22));
  EXPECT_EQ(Row(23), TextLine(kRefusal));
  EXPECT_EQ(RowStart(24), kPrompt);
  EXPECT_TRUE(AllLitBlue(m.screen.Screen(), 1, 25));
}

TEST_F(SlownessPromptTest, TakesTheNextEntryAfterARefusal) {
  Type({"abc", "5"});
  AskSlowness(m.screen, state);

  EXPECT_EQ(state.Slowness, 5);
  // The entry on the last row of the text window scrolled everything up by one row; the hint
  // then goes over the start of the moved message.
  EXPECT_EQ(Row(20), TextLine(kPrompt + "abc"));
  EXPECT_TRUE(RowBlank(21));
  EXPECT_EQ(Row(22), TextLine("higher = easier die Eingabe"));
  EXPECT_EQ(Row(23), TextLine(kPrompt + "5"));
  EXPECT_TRUE(RowBlank(24));
}

TEST_F(SlownessPromptTest, SecondRefusalScrollsTheTextWindow) {
  m.screen.SetTextColour(11);
  m.screen.SetTextPosition(11, 5);
  m.screen.PrintText("(3)    das Spiel verlassen?");
  Type({"abc", "xyz"});
  AskUntilItWaits();

  // Three line ends on the last row of the window: everything above moved up three rows.
  EXPECT_EQ(Row(8), TextLine("    (3)    das Spiel verlassen?"));
  EXPECT_TRUE(RowBlank(11));
  EXPECT_EQ(Row(18), TextLine(kPrompt + "abc"));
  EXPECT_TRUE(RowBlank(19));
  EXPECT_EQ(Row(20), TextLine(kRefusal));
  EXPECT_EQ(Row(21), TextLine(kPrompt + "xyz"));
  EXPECT_TRUE(RowBlank(22));
  EXPECT_EQ(Row(23), TextLine(kRefusal));
  EXPECT_EQ(RowStart(24), kPrompt);
  EXPECT_TRUE(AllLitBlue(m.screen.Screen(), 12, 25));
  EXPECT_EQ(state.Slowness, -1);
}

class SlownessPromptOutOfRange : public SlownessPromptTest,
                                 public testing::WithParamInterface<Entry> {};

TEST_P(SlownessPromptOutOfRange, AsksAgainOnRow21WithTheHintBelow) {
  Type({GetParam().typed});
  AskUntilItWaits();

  // The number was taken, and the prompt starts over on its own row.
  EXPECT_EQ(state.Slowness, GetParam().level);
  EXPECT_EQ(RowStart(21), kPrompt);
  EXPECT_EQ(Row(22), TextLine(kHint));
  EXPECT_TRUE(RowBlank(23));
  EXPECT_TRUE(RowBlank(24));
  EXPECT_TRUE(AllLitBlue(m.screen.Screen(), 1, 25));
}

INSTANTIATE_TEST_SUITE_P(Entries, SlownessPromptOutOfRange,
                         testing::Values(Entry{"BelowZero", "-1", -1}, Entry{"Ten", "10", 10},
                                         Entry{"AboveNine", "9.5", 9.5f}),
                         CaseName<Entry>);

TEST_F(SlownessPromptTest, ReturnsOnceAnEntryAfterAnOutOfRangeOneFits) {
  Type({"10", "3"});
  AskSlowness(m.screen, state);

  EXPECT_EQ(state.Slowness, 3);
  EXPECT_EQ(Row(21).substr(0, kPrompt.size() + 1), kPrompt + "3");
  EXPECT_EQ(Row(22), TextLine(kHint));
  EXPECT_TRUE(RowBlank(23));
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{23, 1}));
}

}  // namespace
}  // namespace flonk
