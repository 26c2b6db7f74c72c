/*
 * Checks a reader that takes items one by one from numbered lines of comma-separated text, in the
 * manner of READ, DATA and RESTORE in BASIC. Each read moves a position on, across line ends too,
 * and RestoreToLine sets it anew. A read that fails writes its message on the machine's screen,
 * waits for a key and leaves by throwing ProgramEnd. ExpectFatal catches that and searches the
 * text grid for the message. Some tests read the program's own tables, others hand in lines made
 * for one case.
 */
#include "pictures/table_reader.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "case_name.h"
#include "machine.h"
#include "screen/cp437.h"
#include "screen/font.h"
#include "screen/program_end.h"

namespace flonk {
namespace {

// A text as TextRow reads it back: characters that share a glyph read as the first of them.
std::string AsShown(std::string_view utf8) {
  std::string text = Cp437FromUtf8(utf8);
  for (char& ch : text) {
    const Glyph& glyph = Font()[static_cast<std::uint8_t>(ch)];
    // The search starts at the blank, so a character from 32 up is found at its own code at the
    // latest, or earlier at one that looks the same.
    int code = 32;
    while (Font()[static_cast<std::size_t>(code)] != glyph) ++code;
    ch = static_cast<char>(code);
  }
  return text;
}

// Everything the text grid shows, row after row.
std::string ScreenText(const Pixels& pixels) {
  std::string text;
  // Each row ends in a newline, so a message is found only if it stands within one row.
  for (int row = 1; row <= 25; ++row) text += TextRow(pixels, row) + '\n';
  return text;
}

// Runs `reads` on `m`, which must stop the program with the run-time error `message`; a key
// pressed later answers the request to press one.
void ExpectFatal(Machine& m, const std::function<void()>& reads, const char* message) {
  // Has to be arranged before the reads, which do not come back from waiting for the key.
  m.host.PressAtTick(100, Key::Enter);
  try {
    reads();
    // Does not end the function, so the screen is still printed if the message is missing too.
    ADD_FAILURE() << "the reads went through";
  } catch (const ProgramEnd& end) {
    EXPECT_NE(end.status, 0);
  }
  EXPECT_NE(ScreenText(m.screen.Screen()).find(AsShown(message)), std::string::npos)
      << "no \"" << message << "\" on the screen:\n"
      << ScreenText(m.screen.Screen());
}

class TableReaderTest : public testing::Test {
 protected:
  void SetUp() override { Start(m); }
  // Static, so that a test can prepare further machines besides `m`.
  static void Start(Machine& machine) {
    machine.host.SetTimeLimit(std::chrono::minutes(5));
    machine.screen.SetScreenMode(13);
  }

  Machine m;
};

struct NumberCase {
  const char* name;
  // Without a value the reader is used as built, with no restore before the first read.
  std::optional<std::uint16_t> restore;
  std::vector<float> values;  // the reads that follow, in order
};

TEST_F(TableReaderTest, ReadsTheProgramsNumbersInOrder) {
  const NumberCase cases[] = {
      {"first read of a fresh reader", std::nullopt, {14, 0, 0, 0, 0, 0, 0, 14, 0, 14}},
      {"restore to the first line", 2014, {14, 0, 0, 0, 0, 0, 0, 14, 0, 14}},
      {"restore below the first line", 1000, {14, 0, 0, 0, 0, 0, 0, 14, 0, 14}},
      {"restore to 0", 0, {14, 0, 0, 0, 0, 0, 0, 14, 0, 14}},
      {"restore to 2013", 2013, {14, 0}},
      {"restore to the circle", 2022, {0, 0, 4, 4, 4, 4, 0, 0, 0, 4}},
      {"the circle's last line runs on", 2029, {0, 0, 4, 4, 4, 4, 0, 0, 0, 0, 0, 0, 14}},
      {"the eye of the second frame", 2046, {0, 14, 14, 15, 1, 15, 14, 0, 0, 0}},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.name);
    TableReader reader(m.screen);
    if (c.restore) reader.RestoreToLine(*c.restore);
    for (std::size_t i = 0; i < c.values.size(); ++i) {
      EXPECT_EQ(reader.ReadNumber(), c.values[i]) << "read " << i + 1;
    }
  }
}

TEST_F(TableReaderTest, NinthReadAfterRestoreIsTheFirstItemOfTheNextLine) {
  TableReader reader(m.screen);
  reader.RestoreToLine(2014);
  for (int i = 0; i < 8; ++i) reader.ReadNumber();
  // Line 2015 starts 0,14; line 2014 would have gone on with nothing or started again at 14.
  EXPECT_EQ(reader.ReadNumber(), 0);
  EXPECT_EQ(reader.ReadNumber(), 14);
}

TEST_F(TableReaderTest, TitlePairsSpellTheTitleInTheirColours) {
  struct Pair {
    std::string character;
    std::int16_t colour;
    bool operator==(const Pair&) const = default;
  };
  const std::vector<Pair> title{{"F", 14}, {"l", 14}, {"o", 14}, {"n", 14}, {"k", 14},
                                {" ", 0},  {"z", 1},  {"u", 1},  {"r", 1},  {" ", 0},
                                {"Q", 4},  {"u", 4},  {"a", 4},  {"p", 4},  {"p", 4}};
  TableReader reader(m.screen);
  reader.RestoreToLine(2058);
  std::vector<Pair> read;
  for (std::size_t k = 0; k < title.size(); ++k) {
    // The character comes before its colour in the tables, and the two are read with different
    // methods from the same position.
    std::string character = reader.ReadString();
    read.push_back({character, reader.ReadInteger()});
  }
  EXPECT_EQ(read, title);
}

TEST_F(TableReaderTest, ReadPastTheLastItemIsOutOfData) {
  // 16 lines of 8 items, 28 of 10 and the 30 items of the title.
  constexpr int kItems = 16 * 8 + 28 * 10 + 30;
  TableReader reader(m.screen);
  // ReadString takes quoted and bare items alike, so it can step over the numbers as well as the
  // title's letters.
  for (int i = 0; i < kItems; ++i) reader.ReadString();
  ExpectFatal(
      m, [&] { reader.ReadNumber(); }, "Außerhalb von DATA");
}

TEST_F(TableReaderTest, RestoreAboveTheLastLineIsOutOfData) {
  for (const std::uint16_t line : {std::uint16_t{2063}, std::uint16_t{65535}}) {
    SCOPED_TRACE(line);
    // A machine for each number, because a message left on the screen by the first could satisfy
    // the search for the second.
    Machine fresh;
    Start(fresh);
    TableReader reader(fresh.screen);
    // Stands outside ExpectFatal: the restore itself must go through, and only the read after it
    // fails.
    reader.RestoreToLine(line);
    ExpectFatal(
        fresh, [&] { reader.ReadNumber(); }, "Außerhalb von DATA");
  }
}

// Readers over lines of their own, for the forms the program's tables do not use.
struct LinesCase {
  const char* name;
  std::vector<TableLine> lines;
  std::vector<float> numbers;
};

TEST_F(TableReaderTest, NumberForms) {
  // 1 at the 61st decimal place, far below the smallest single-precision value, which is about
  // 1.4e-45.
  static const std::string tiny = "0." + std::string(60, '0') + "1";
  // A comma at the end of a line opens one more, empty item, and an empty line is one empty item:
  // "1,,2," gives 1, 0, 2, 0 and the next line another 0. 16777217 is 2^24 + 1, halfway between
  // two single-precision values, and goes to the even one, 16777216.
  const LinesCase cases[] = {
      {"blanks around items", {{1, " 7 ,\t8\t, \n9\n"}}, {7, 8, 9}},
      {"signs and decimal points", {{1, "+4,-3,2.5,.5,7.,-0.25"}}, {4, -3, 2.5f, 0.5f, 7, -0.25f}},
      {"empty items read as 0", {{1, "1,,2,"}, {2, ""}, {3, "5"}}, {1, 0, 2, 0, 0, 5}},
      {"nearest single-precision value", {{1, "16777217,0.1"}}, {16777216.0f, 0.1f}},
      {"too small to tell from 0", {{1, tiny}}, {0}},
  };
  for (const LinesCase& c : cases) {
    SCOPED_TRACE(c.name);
    TableReader reader(m.screen, c.lines);
    for (std::size_t i = 0; i < c.numbers.size(); ++i) {
      EXPECT_EQ(reader.ReadNumber(), c.numbers[i]) << "read " << i + 1;
    }
  }
}

TEST_F(TableReaderTest, IntegersRoundToNearestEvenAndKeepTheLow16Bits) {
  // A half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Values outside 16 bits wrap
  // round: 40000 - 65536 = -25536, -32769 + 65536 = 32767, and 65536 becomes 0.
  const std::vector<TableLine> lines{{1, "2.5,3.5,-2.5,2.4,32767,40000,-32769,65536"}};
  TableReader reader(m.screen, lines);
  for (const int expected : {2, 4, -2, 2, 32767, -25536, 32767, 0}) {
    EXPECT_EQ(reader.ReadInteger(), expected);
  }
}

TEST_F(TableReaderTest, StringForms) {
  struct StringCase {
    const char* name;
    std::vector<TableLine> lines;
    std::vector<std::string> strings;
  };
  // Quotes keep blanks and commas inside an item, while blanks around the quotes are dropped. An
  // unclosed quote takes the rest of its line, commas included, but does not reach into the next
  // one.
  const StringCase cases[] = {
      {"quoted blank", {{1, R"(" ",0)"}}, {" ", "0"}},
      {"unquoted, trailing blanks dropped", {{1, "  ab c  ,d\t"}}, {"ab c", "d"}},
      {"comma and blanks inside quotes", {{1, R"( "a, b " , 3)"}}, {"a, b ", "3"}},
      {"empty quotes and empty items", {{1, R"("",,x)"}}, {"", "", "x"}},
      {"unclosed quote runs to the line end", {{1, R"("abc, d)"}, {2, "e"}}, {"abc, d", "e"}},
  };
  for (const StringCase& c : cases) {
    SCOPED_TRACE(c.name);
    TableReader reader(m.screen, c.lines);
    for (std::size_t i = 0; i < c.strings.size(); ++i) {
      EXPECT_EQ(reader.ReadString(), c.strings[i]) << "read " << i + 1;
    }
  }
}

TEST_F(TableReaderTest, RestoreFindsTheFirstLineNotBelowTheNumber) {
  const std::vector<TableLine> lines{{10, "1"}, {20, "2"}, {30, "3"}};
  const struct {
    std::uint16_t restore;
    float value;
  } cases[] = {{0, 1}, {10, 1}, {11, 2}, {20, 2}, {29, 3}, {30, 3}};
  TableReader reader(m.screen, lines);
  for (const auto& c : cases) {
    reader.RestoreToLine(c.restore);
    EXPECT_EQ(reader.ReadNumber(), c.value) << "restore to " << c.restore;
  }
}

// A malformed item in a line of its own, and the reads up to and including the one that
// meets it.
struct MalformedCase {
  const char* name;
  std::string_view text;
  int goodReads;  // reads as numbers before the bad one
  // Which method meets the bad item. It matters because a quoted item is already an error for
  // ReadNumber, so text after a closing quote has to be met by ReadString.
  enum class Read { Number, String } bad;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// besides the one TableReaderTest already has.
class MalformedItemTest : public TableReaderTest,
                          public testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedItemTest, IsASyntaxError) {
  const MalformedCase& c = GetParam();
  const std::vector<TableLine> lines{{1, c.text}};
  ExpectFatal(
      m,
      [&] {
        TableReader reader(m.screen, lines);
        // Steps over the sound items first: in "1,2 3" the 1 reads well, and the item "2 3" is the
        // bad one.
        for (int i = 0; i < c.goodReads; ++i) reader.ReadNumber();
        if (c.bad == MalformedCase::Read::Number) {
          reader.ReadNumber();
        } else {
          reader.ReadString();
        }
      },
      "Syntaxfehler");
}

INSTANTIATE_TEST_SUITE_P(
    Items, MalformedItemTest,
    testing::Values(
        MalformedCase{"two numbers without a comma", "1,2 3", 1, MalformedCase::Read::Number},
        MalformedCase{"text after a closing quote", R"("a"x)", 0, MalformedCase::Read::String},
        MalformedCase{"letters after digits", "12x", 0, MalformedCase::Read::Number},
        MalformedCase{"a word read as a number", "abc", 0, MalformedCase::Read::Number},
        MalformedCase{"a quoted string read as a number", R"("F",14)", 0,
                      MalformedCase::Read::Number},
        MalformedCase{"an exponent", "1e5", 0, MalformedCase::Read::Number},
        MalformedCase{"a sign alone", "-", 0, MalformedCase::Read::Number}),
    CaseName<MalformedCase>);

TEST_F(TableReaderTest, NumberTooLargeForSinglePrecisionIsAnOverflow) {
  // 10 to the power of 40, beyond the largest single-precision value of about 3.4e38. Too large a
  // number is an error, unlike one too small, which reads as 0.
  const std::string huge = "1" + std::string(40, '0');
  const std::vector<TableLine> lines{{1, huge}};
  ExpectFatal(
      m, [&] { TableReader(m.screen, lines).ReadNumber(); }, "Überlauf");
}

}  // namespace
}  // namespace flonk
