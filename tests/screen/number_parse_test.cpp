/*
 * Checks how a typed entry becomes a single precision number or a reason for refusing it.
 * ParseEntry gives a verdict together with a value: the tables of accepted entries compare both,
 * the failing ones the verdict alone. The cases cover number forms, blanks, type marks, rounding,
 * and which reason wins when two apply.
 */
#include "screen/number_parse.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

namespace flonk {
namespace {

struct Accepted {
  const char* entry;
  float value;
};

TEST(NumberParseTest, ReadsTheNumberForms) {
  // D marks an exponent just as E does, in either case. &HFFFFFF is 2^24 - 1, which single
  // precision still holds exactly.
  const Accepted cases[] = {
      {"7", 7},        {"-3", -3},
      {"+4", 4},       {"1e3", 1000},
      {"1E+2", 100},   {"1D2", 100},
      {"1d-2", 0.01f}, {".5", 0.5f},
      {"5.", 5},       {"0.1", 0.1f},
      {"2.5", 2.5f},   {"&H10", 16},
      {"&h1f", 31},    {"&HFFFFFF", 16777215},
      {"&O17", 15},    {"&o7", 7},
  };
  for (const Accepted& c : cases) {
    EXPECT_EQ(ParseEntry(c.entry), (ParsedEntry{EntryVerdict::Number, c.value})) << c.entry;
  }
}

TEST(NumberParseTest, IgnoresBlanksAndTabsAnywhere) {
  // Blanks drop out even inside a number: "- 2 . 5 e 1" reads as -2.5e1, which is -25. Nothing but
  // blanks counts as an empty entry and gives 0.
  const Accepted cases[] = {
      {"", 0},           {" ", 0},        {"\t \t", 0},         {" 7 ", 7},
      {"1 2", 12},       {"\t9", 9},      {"- 2 . 5 e 1", -25}, {"& H F F", 255},
      {"&O 7 7 7", 511}, {"2.5 #", 2.5f},
  };
  for (const Accepted& c : cases) {
    EXPECT_EQ(ParseEntry(c.entry), (ParsedEntry{EntryVerdict::Number, c.value})) << c.entry;
  }
}

TEST(NumberParseTest, TakesAFittingTypeMark) {
  // The value has to fit the mark, not the way it is written: "2.0%" and "1e3%" are whole and
  // within -32768 to 32767.
  const Accepted cases[] = {
      {"2.5#", 2.5f},    {"2.5!", 2.5f}, {"5%", 5},      {"-32768%", -32768},
      {"32767%", 32767}, {"2.0%", 2},    {"1e3%", 1000}, {"3&", 3},
      {"1e10&", 1e10f},  {"&H10%", 16},  {"&O17&", 15},  {"1e-50!", 0},
  };
  for (const Accepted& c : cases) {
    EXPECT_EQ(ParseEntry(c.entry), (ParsedEntry{EntryVerdict::Number, c.value})) << c.entry;
  }
}

TEST(NumberParseTest, RoundsToTheNearestSinglePrecisionNumber) {
  // Above 2^24 neighbouring floats are 2 apart, so 16777217 lies halfway and goes to 16777216.
  // Near 2^60 they are 2^37 apart. A double there has steps of 256 and would drop the final 1,
  // turning the last three entries into ties that round down to 2^60.
  const Accepted cases[] = {
      {"16777217", 16777216},  // a tie goes to the even neighbour
      {"16777219", 16777220},
      {"&O100000003", 16777220},  // 2^24 + 3 written in octal
      {"&H1FFFFFF", 33554432},
      {"3.4028235e38", FLT_MAX},
      {"1e-50", 0},  // too small is not too large
      // 2^60 + 2^36 + 1 lies just above a tie; rounding through double precision would lose it.
      {"1152921573326323713", 1152921642045800448.0f},
      {"&H1000001000000001", 1152921642045800448.0f},
      {"&O100000001000000000001", 1152921642045800448.0f},
  };
  for (const Accepted& c : cases) {
    EXPECT_EQ(ParseEntry(c.entry), (ParsedEntry{EntryVerdict::Number, c.value})) << c.entry;
  }
}

struct Failing {
  const char* entry;
  EntryVerdict verdict;
};

TEST(NumberParseTest, TellsWhyAnEntryIsNoNumber) {
  // "0x10" and "inf" are refused although the C library's strtof takes them. &H8000 counts as
  // 32768 and does not wrap to a negative number, so it does not fit "%". "1e-50&" is a mismatch
  // although the value would round to 0: the fraction is judged before rounding.
  const Failing cases[] = {
      {"abc", EntryVerdict::Refused},
      {"3,4", EntryVerdict::Refused},
      {"1.2.3", EntryVerdict::Refused},
      {"1e", EntryVerdict::Refused},
      {"1e+", EntryVerdict::Refused},
      {"e3", EntryVerdict::Refused},
      {".", EntryVerdict::Refused},
      {"+", EntryVerdict::Refused},
      {"--1", EntryVerdict::Refused},
      {"1-2", EntryVerdict::Refused},
      {"&", EntryVerdict::Refused},
      {"&H", EntryVerdict::Refused},
      {"&HG", EntryVerdict::Refused},
      {"&O8", EntryVerdict::Refused},
      {"&X1", EntryVerdict::Refused},
      {"0x10", EntryVerdict::Refused},
      {"inf", EntryVerdict::Refused},
      {"%5", EntryVerdict::Refused},
      {"5%%", EntryVerdict::Refused},
      {"2!#", EntryVerdict::Refused},
      {"5x", EntryVerdict::Refused},
      {"1E40", EntryVerdict::Overflow},
      {"-1e40", EntryVerdict::Overflow},
      {"3.5e38", EntryVerdict::Overflow},
      {"1D39", EntryVerdict::Overflow},
      {"1e400", EntryVerdict::Overflow},
      {"1e40%", EntryVerdict::Overflow},  // too large comes before a mark that does not fit
      {"2.5%", EntryVerdict::TypeMismatch},
      {"32768%", EntryVerdict::TypeMismatch},
      {"-32769%", EntryVerdict::TypeMismatch},
      {"&H8000%", EntryVerdict::TypeMismatch},
      {"2.5&", EntryVerdict::TypeMismatch},
      {"1e-50&", EntryVerdict::TypeMismatch},
  };
  for (const Failing& c : cases) {
    EXPECT_EQ(ParseEntry(c.entry).verdict, c.verdict) << c.entry;
  }
}

TEST(NumberParseTest, OverflowFromTooManyHexadecimalDigits) {
  // 33 digits: 2^132 and more, beyond single precision.
  EXPECT_EQ(ParseEntry("&H" + std::string(33, 'F')).verdict, EntryVerdict::Overflow);
  // 32 digits make 2^128 - 1, which rounds up to 2^128, just past the largest float. 31 digits
  // round to 2^124 and fit.
  EXPECT_EQ(ParseEntry("&H" + std::string(32, 'F')).verdict, EntryVerdict::Overflow);
  EXPECT_EQ(ParseEntry("&H" + std::string(31, 'F')).verdict, EntryVerdict::Number);
}

}  // namespace
}  // namespace flonk
