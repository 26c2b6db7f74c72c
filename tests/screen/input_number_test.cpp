/*
 * Runs InputNumber on a simulated machine and compares the number it returns, the text rows read
 * back from the screen and the cursor. Keys are scheduled on clock ticks first and the prompt is
 * asked afterwards, because InputNumber holds control until the entry ends. The fixture shares one
 * machine and a counter of the next free tick, so successive entries arrive in the order they were
 * scheduled. Tables of cases cover accepted, refused, edited and bottom row entries, and single
 * tests cover scrolling, the length limit, the blinking mark, Ctrl+C and closing the window. Loops
 * over cases build a new machine for each case.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "case_name.h"
#include "machine.h"
#include "screen/cp437.h"
#include "screen/program_end.h"
#include "typed_keys.h"

namespace flonk {
namespace {

using std::chrono::milliseconds;

// InputNumber is handed "Zahl" and adds the question mark and blank itself. The result is 6
// columns wide, so an entry starts in column 7 and has 34 places left on a 40-column row.
const std::string kPrompt = "Zahl? ";
const std::string kRefusal = "Korrigieren Sie die Eingabe";
constexpr int kColour = 10;

class InputNumberTest : public testing::Test {
 protected:
  InputNumberTest() {
    // The limit counts simulated time. An InputNumber that waits for a key that never comes throws
    // VirtualTimeout instead of hanging the test run.
    m.host.SetTimeLimit(std::chrono::seconds(60));
    m.screen.SetScreenMode(13);
    m.screen.SetTextColour(kColour);
  }

  // The keys, a few to a tick so that the queue never fills, from the next free tick on.
  void Press(const std::vector<BiosKey>& keys) {
    // Eight keys share a tick, below the queue's 15 places. Ten keys from tick 1 on put eight on
    // tick 1 and two on tick 2, and leave nextTick_ at 3.
    for (std::size_t i = 0; i < keys.size(); ++i) {
      m.host.PressAtTick(nextTick_ + static_cast<std::int64_t>(i / 8), keys[i]);
    }
    // The added 1 keeps the next call off the last tick used here. A multiple of eight keys leaves
    // one tick empty, which does no harm.
    nextTick_ += static_cast<std::int64_t>(keys.size() / 8) + 1;
  }
  // An entry ended by Enter.
  void Enter(std::string_view typed) { Press(Keys({std::string(typed).c_str(), Key::Enter})); }

  // Blocks until the entry is accepted, so the keys must be scheduled before the call. The prompt
  // starts in column 1 of the given row.
  float Ask(int row = 5) {
    m.screen.SetTextPosition(static_cast<float>(row), 1);
    return m.screen.InputNumber("Zahl");
  }

  // The program's end, which must come.
  ProgramEnd AskUntilTheEnd() {
    try {
      Ask();
    } catch (const ProgramEnd& end) {
      return end;
    }
    // ADD_FAILURE records the failure and lets the function go on, which FAIL could not do here
    // because it returns without a value. The empty ProgramEnd only satisfies the return type.
    ADD_FAILURE() << "InputNumber returned";
    return {};
  }

  // Gives the full 40 columns, trailing blanks included, so shorter expectations go through
  // TextLine.
  std::string Row(int row) const { return TextRow(m.screen.Screen(), row); }

  // Whether the lit pixels of text row `row` all have the text colour.
  testing::AssertionResult LitInTextColour(int row) const {
    // A text row is 8 pixels high: row 5 covers y from 32 to 39. Colour 0 is taken as background,
    // so a row with nothing lit passes too.
    for (int y = 8 * (row - 1); y < 8 * row; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        const int colour = PixelAt(m.screen.Screen(), x, y);
        if (colour != 0 && colour != kColour) {
          return testing::AssertionFailure() << "(" << x << ", " << y << ") is " << colour;
        }
      }
    }
    return testing::AssertionSuccess();
  }

  Machine m;
  std::int64_t nextTick_ = 1;
};

struct Accepted {
  const char* name;
  const char* typed;
  float value;
  // GoogleTest finds this by argument lookup and shows the name in failure messages instead of the
  // bytes of the struct.
  friend void PrintTo(const Accepted& c, std::ostream* os) { *os << c.name; }
};

class InputNumberAccepts : public InputNumberTest, public testing::WithParamInterface<Accepted> {};

TEST_P(InputNumberAccepts, AndLeavesTheCursorOnTheNextRow) {
  Enter(GetParam().typed);
  // The comparison is exact, without a tolerance, so the entry has to give the very float that the
  // literal gives.
  EXPECT_EQ(Ask(), GetParam().value);
  EXPECT_EQ(Row(5), TextLine(kPrompt + GetParam().typed));
  // An accepted entry prints no message: the row below it stays blank and the cursor waits there.
  EXPECT_EQ(Row(6), TextLine(""));
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{6, 1}));
  EXPECT_TRUE(LitInTextColour(5));
}

// Blanks do not separate digits, so "1 2" is 12, and an empty entry counts as 0. "&O17" is octal:
// 1 * 8 + 7 = 15. A type mark that fits leaves the value as it is.
INSTANTIATE_TEST_SUITE_P(
    Entries, InputNumberAccepts,
    testing::Values(Accepted{"Whole", "7", 7}, Accepted{"Negative", "-3", -3},
                    Accepted{"Exponent", "1e3", 1000}, Accepted{"Fraction", ".5", 0.5f},
                    Accepted{"Empty", "", 0}, Accepted{"BlanksAround", " 7 ", 7},
                    Accepted{"BlankInside", "1 2", 12}, Accepted{"Hexadecimal", "&H10", 16},
                    Accepted{"Octal", "&O17", 15}, Accepted{"DoubleMark", "2.5#", 2.5f},
                    Accepted{"IntegerMark", "5%", 5}),
    CaseName<Accepted>);

// The messages start with an empty one, which stands for the blank row between the refused entry
// and the first text.
struct Refused {
  const char* name;
  const char* typed;
  std::vector<const char*> messages;  // UTF-8, one a row below the entry
  friend void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }
};

class InputNumberRefuses : public InputNumberTest, public testing::WithParamInterface<Refused> {};

TEST_P(InputNumberRefuses, WithItsMessagesAndAsksAgainBelowThem) {
  Enter(GetParam().typed);
  // The second entry is scheduled up front, a tick later, because the refusal and the new prompt
  // happen inside the same InputNumber call.
  Enter("4");
  EXPECT_EQ(Ask(), 4);
  EXPECT_EQ(Row(5), TextLine(kPrompt + GetParam().typed));
  // For "abc" row 6 is blank, row 7 has the refusal, row 8 the new prompt with its 4, and the
  // cursor ends on row 9. A case with one more message moves the last two down by a row.
  int row = 6;
  for (const char* message : GetParam().messages) {
    // The expected text is UTF-8 but the screen is compared in code page 437, where an umlaut is
    // one byte and so takes one column.
    EXPECT_EQ(Row(row), TextLine(Cp437FromUtf8(message))) << "row " << row;
    ++row;
  }
  EXPECT_EQ(Row(row), TextLine(kPrompt + "4"));
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{row + 1, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, InputNumberRefuses,
    testing::Values(Refused{"Letters", "abc", {"", "Korrigieren Sie die Eingabe"}},
                    Refused{"TwoItems", "3,4", {"", "Korrigieren Sie die Eingabe"}},
                    Refused{"TwoPoints", "1.2.3", {"", "Korrigieren Sie die Eingabe"}},
                    Refused{"TooLarge", "1E40", {"", "Überlauf", "Korrigieren Sie die Eingabe"}},
                    Refused{"MarkDoesNotFit",
                            "2.5%",
                            {"", "Unverträgliche Datentypen", "Korrigieren Sie die Eingabe"}}),
    CaseName<Refused>);

// The text in shown is what follows the prompt on the screen. It can differ from the keys typed,
// while the value must agree with it.
struct Edited {
  const char* name;
  std::vector<BiosKey> keys;
  const char* shown;
  float value;
  friend void PrintTo(const Edited& c, std::ostream* os) { *os << c.name; }
};

class InputNumberEdits : public InputNumberTest, public testing::WithParamInterface<Edited> {};

TEST_P(InputNumberEdits, WhatTheScreenShows) {
  Press(GetParam().keys);
  Press({Key::Enter});
  EXPECT_EQ(Ask(), GetParam().value);
  EXPECT_EQ(Row(5), TextLine(kPrompt + GetParam().shown));
  EXPECT_EQ(Row(6), TextLine(""));
}

// "12", Home, "3" overwrites the 1 and gives 32; with Ins before the 3 it gives 312. Tab counts
// from the start of the entry, not of the row: after "1" it writes seven blanks, and the 2 lands
// in the ninth place.
INSTANTIATE_TEST_SUITE_P(
    Keys, InputNumberEdits,
    testing::Values(Edited{"Overwrite", Keys({"12", Key::Home, "3"}), "32", 32},
                    Edited{"Insert", Keys({"12", Key::Home, Key::Insert, "3"}), "312", 312},
                    Edited{"Backspace", Keys({"123", Key::Backspace}), "12", 12},
                    Edited{"Del", Keys({"123", Key::Home, Key::Delete}), "23", 23},
                    Edited{"Left", Keys({"12", Key::Left, "3"}), "13", 13},
                    Edited{"RightAtTheEnd", Keys({"1", Key::Right, "2"}), "1 2", 12},
                    Edited{"HomeAndEnd", Keys({"12", Key::Home, Key::End, "3"}), "123", 123},
                    Edited{"Tab", Keys({"1", Key::Tab, "2"}), "1       2", 12},
                    Edited{"Esc", Keys({"99", Key::Esc, "4"}), "4", 4},
                    Edited{"OtherKeys", Keys({"5", Key::F(1), Key::Ctrl('a')}), "5", 5}),
    CaseName<Edited>);

TEST_F(InputNumberTest, EveryEntryStartsInOverwriteMode) {
  // This entry becomes "cab" and is refused with insert mode still on. Were the mode carried over,
  // the next entry would read 312 instead of 32.
  Press(Keys({"ab", Key::Home, Key::Insert, "c", Key::Enter}));
  Press(Keys({"12", Key::Home, "3", Key::Enter}));
  EXPECT_EQ(Ask(), 32);
}

TEST_F(InputNumberTest, OnlyTheEntryIsRedrawn) {
  m.screen.SetTextPosition(5, 1);
  // Fills row 5 up to its last column. Ask then goes back to column 1 and writes the prompt over
  // the first six.
  m.screen.PrintText(std::string(40, 'x'), LineEnd::No);
  Press(Keys({"78", Key::Backspace, Key::Enter}));
  EXPECT_EQ(Ask(), 7);
  // The place the 8 took is blank again; what lay beyond the entry is untouched.
  EXPECT_EQ(Row(5), kPrompt + "7 " + std::string(32, 'x'));
}

TEST_F(InputNumberTest, EntryFillingItsRowLeavesNoEmptyRow) {
  // 33 blanks and the digit make 34 places, which with the 6 of the prompt end exactly in column
  // 40. The line end must then move to row 6, not skip to row 7.
  const std::string typed = std::string(33, ' ') + "9";
  Enter(typed);
  EXPECT_EQ(Ask(), 9);
  EXPECT_EQ(Row(5), kPrompt + typed);
  EXPECT_EQ(Row(6), TextLine(""));
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{6, 1}));
}

TEST_F(InputNumberTest, PromptFillingItsRowLeavesNoEmptyRow) {
  // With "?" and the blank the prompt takes all 40 columns; the entry starts on the next row.
  const std::string prompt(38, 'p');
  const struct {
    const char* typed;
    std::vector<BiosKey> keys;
    float value;
    // An empty entry leaves the cursor at the start of row 6, where the full prompt already put
    // it. The 7 occupies row 6, so its line end goes on to row 7.
    TextCursor after;
  } cases[] = {{"", {Key::Enter}, 0, {6, 1}}, {"7", Keys({"7", Key::Enter}), 7, {7, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("entry \"") + c.typed + "\"");
    Machine machine;
    machine.host.SetTimeLimit(std::chrono::seconds(60));
    machine.screen.SetScreenMode(13);
    machine.screen.SetTextPosition(5, 1);
    for (const BiosKey key : c.keys) machine.host.PressAtTick(1, key);
    EXPECT_EQ(machine.screen.InputNumber(prompt), c.value);
    EXPECT_EQ(TextRow(machine.screen.Screen(), 5), prompt + "? ");
    EXPECT_EQ(TextRow(machine.screen.Screen(), 6), TextLine(c.typed));
    EXPECT_EQ(machine.screen.Cursor(), c.after);
  }
}

TEST_F(InputNumberTest, FullEntryRefusesAFurtherCharacterWithABeep) {
  // The 7 is character 255 and still fits; the 8 is refused. A full key queue beeps as well, so
  // the count of one also shows that Press spread the keys widely enough.
  Enter(std::string(254, ' ') + "78");
  EXPECT_EQ(Ask(), 7);
  EXPECT_EQ(m.host.Beeps(), 1);
  // 6 + 255 places: the entry continues over six more rows and ends at column 21 of row 11.
  for (int row = 6; row <= 10; ++row) EXPECT_EQ(Row(row), TextLine("")) << row;
  EXPECT_EQ(Row(11), TextLine(std::string(20, ' ') + "7"));
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{12, 1}));
}

TEST_F(InputNumberTest, EntryRunningPastRow24ScrollsTheTextWindow) {
  // Row 25 lies outside the scrolling window, so this text must still be there after the scrolls.
  m.screen.SetTextPosition(25, 1);
  m.screen.PrintText("unten", LineEnd::No);
  // These are 40 places: 34 fit behind the prompt on row 24, and five blanks and the 2 go on to
  // the next row.
  Enter("1" + std::string(38, ' ') + "2");
  EXPECT_EQ(Ask(24), 12);
  // One scroll as the entry reached row 25, one for the line end after it.
  EXPECT_EQ(Row(22), TextLine(kPrompt + "1"));
  EXPECT_EQ(Row(23), TextLine("     2"));
  EXPECT_EQ(Row(24), TextLine(""));
  EXPECT_EQ(Row(25), TextLine("unten"));
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{24, 1}));
}

struct BottomRowEntry {
  const char* name;
  std::string typed;
  float value;
  // The index is the row minus 22, and the texts are compared after the final line end has
  // scrolled.
  std::vector<std::string> rows;  // 22 to 25
  friend void PrintTo(const BottomRowEntry& c, std::ostream* os) { *os << c.name; }
};

class InputNumberOnRow25 : public InputNumberTest,
                           public testing::WithParamInterface<BottomRowEntry> {};

// Row 25 does not scroll, so the prompt stays there while the rows above move up. The line end
// takes the cursor into the window on row 24. One scroll puts "oben" on row 23, and the longer
// entry's second scroll puts it on row 22.
TEST_P(InputNumberOnRow25, StaysWithItsPromptAndWrapsLikePrintedText) {
  m.screen.SetTextPosition(24, 1);
  m.screen.PrintText("oben", LineEnd::No);
  Enter(GetParam().typed);
  EXPECT_EQ(Ask(25), GetParam().value);
  for (int row = 22; row <= 25; ++row) {
    EXPECT_EQ(Row(row), TextLine(GetParam().rows[static_cast<std::size_t>(row - 22)]))
        << "row " << row;
  }
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{24, 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, InputNumberOnRow25,
    testing::Values(
        // Only the line end scrolls.
        BottomRowEntry{"Short", "7", 7, {"", "oben", "", kPrompt + "7"}},
        // 34 places fill row 25; the 35th goes to row 24 with a scroll, then the line end.
        BottomRowEntry{
            "RunningOn", "1" + std::string(33, ' ') + "2", 12, {"oben", "2", "", kPrompt + "1"}}),
    CaseName<BottomRowEntry>);

TEST_F(InputNumberTest, RefusalOnTheLastRowsScrollsTheTextWindow) {
  m.screen.SetTextPosition(25, 1);
  m.screen.PrintText("unten", LineEnd::No);
  Enter("abc");
  Enter("5");
  // Enter moves from row 23 to row 24 without a scroll. The blank row, the refusal and the end of
  // the second entry then scroll once each, so the first prompt rises from row 23 to row 20.
  EXPECT_EQ(Ask(23), 5);
  EXPECT_EQ(Row(20), TextLine(kPrompt + "abc"));
  EXPECT_EQ(Row(21), TextLine(""));
  EXPECT_EQ(Row(22), TextLine(kRefusal));
  EXPECT_EQ(Row(23), TextLine(kPrompt + "5"));
  EXPECT_EQ(Row(24), TextLine(""));
  EXPECT_EQ(Row(25), TextLine("unten"));
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{24, 1}));
}

struct MarkCase {
  const char* name;
  std::vector<BiosKey> keys;
  // The 6 columns of the prompt and the two digits put the edit position in column 9.
  int column;  // of the edit position on row 5
  milliseconds when;
  int height;  // of the underline; 0 while the blink hides it
};

TEST_F(InputNumberTest, EditPositionBlinksAsAnUnderline) {
  const MarkCase cases[] = {
      {"overwriting", Keys({"12"}), 9, milliseconds(1000), 2},
      {"overwriting, dark phase", Keys({"12"}), 9, milliseconds(1230), 0},
      {"inserting", Keys({"12", Key::Insert}), 9, milliseconds(1000), 4},
  };
  for (const MarkCase& c : cases) {
    Machine machine;
    machine.screen.SetScreenMode(13);
    machine.screen.SetTextColour(kColour);
    machine.screen.SetTextPosition(5, 1);
    for (const BiosKey key : c.keys) machine.host.PressAtTick(1, key);
    // The limit serves as a stopwatch here: without an Enter the call runs until this moment and
    // throws, which leaves the screen as it was then.
    machine.host.SetTimeLimit(c.when);
    EXPECT_THROW(machine.screen.InputNumber("Zahl"), VirtualTimeout) << c.name;
    const int left = 8 * (c.column - 1);
    // The character cell covers x from 64 to 71 and y from 32 to 39. With a height of 2, y 32 to
    // 37 must be dark and 38 to 39 lit; with a height of 0 the whole cell must be dark.
    EXPECT_TRUE(AllColour(machine.screen.Screen(), left, 32, left + 7, 39 - c.height, 0)) << c.name;
    if (c.height > 0) {
      EXPECT_TRUE(AllColour(machine.screen.Screen(), left, 40 - c.height, left + 7, 39, kColour))
          << c.name;
    }
  }
}

TEST_F(InputNumberTest, CtrlCInterruptsAndEndsAfterAKeyPress) {
  // Three keys take tick 1, so nextTick_ is 2: the x comes on tick 2 and the y on tick 42.
  Press(Keys({"12", Key::Ctrl('c')}));
  m.host.TypeAtTick(nextTick_, "x");  // during the pause: dropped, and no end of the wait
  m.host.TypeAtTick(nextTick_ + 40, "y");
  const ProgramEnd end = AskUntilTheEnd();
  EXPECT_NE(end.status, 0);
  // Ending on exactly this tick shows that neither the x nor the end of the pause finished the
  // wait.
  EXPECT_EQ(m.host.TicksElapsed(), nextTick_ + 40);
  EXPECT_EQ(Row(5), TextLine(kPrompt + "12*Unterbrochen*"));
  EXPECT_EQ(Row(6), TextLine(Cp437FromUtf8("Beliebige Taste zum Fortsetzen drücken")));
  EXPECT_EQ(Row(7), TextLine(""));
  EXPECT_EQ(m.screen.Cursor(), (TextCursor{7, 1}));
  // The key that ended the wait stays queued for the next read, and the x is gone.
  ASSERT_EQ(m.screen.Keys().Size(), 1u);
  EXPECT_EQ(m.screen.ReadKey(), "y");
}

TEST_F(InputNumberTest, CtrlCPrintsAtTheEditPosition) {
  // Home and Right put the edit position after the 1, so the message overwrites the 234.
  Press(Keys({"1234", Key::Home, Key::Right, Key::Ctrl('c')}));
  m.host.TypeAtTick(nextTick_ + 40, "y");
  EXPECT_NE(AskUntilTheEnd().status, 0);
  EXPECT_EQ(Row(5), TextLine(kPrompt + "1*Unterbrochen*"));
}

struct Closing {
  const char* name;
  std::vector<BiosKey> keys;  // before the window is closed, a tick later
  // Whether the status must differ from 0. Closing the window is a normal end by itself, but after
  // Ctrl+C the interruption still decides the status.
  bool error;
};

TEST_F(InputNumberTest, ClosingTheWindowEndsWithTheErrorStatusOnlyAfterAnError) {
  const Closing cases[] = {
      {"while typing", Keys({"12"}), false},
      {"during the pause after Ctrl+C", Keys({"12", Key::Ctrl('c')}), true},
  };
  for (const Closing& c : cases) {
    Machine machine;
    machine.host.SetTimeLimit(std::chrono::seconds(60));
    machine.screen.SetScreenMode(13);
    for (const BiosKey key : c.keys) machine.host.PressAtTick(1, key);
    machine.host.QuitAtTick(2);
    try {
      machine.screen.InputNumber("Zahl");
      ADD_FAILURE() << c.name << ": InputNumber returned";
    } catch (const ProgramEnd& end) {
      EXPECT_EQ(end.status != 0, c.error) << c.name;
    }
  }
  // And while waiting for the key press after the pause.
  Press(Keys({Key::Ctrl('c')}));
  // Ctrl+C comes on tick 1, so the window closes on tick 32. The wait must end on that tick
  // without a key press.
  m.host.QuitAtTick(nextTick_ + 30);
  EXPECT_NE(AskUntilTheEnd().status, 0);
  EXPECT_EQ(m.host.TicksElapsed(), nextTick_ + 30);
}

}  // namespace
}  // namespace flonk
