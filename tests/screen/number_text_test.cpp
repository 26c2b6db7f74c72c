#include "screen/number_text.h"

#include <gtest/gtest.h>

#include <limits>

#include "case_name.h"

namespace flonk {
namespace {

struct NumberCase {
  const char* name;
  float value;
  const char* text;
};

class NumberTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, Formats) {
  EXPECT_EQ(NumberText(GetParam().value), GetParam().text);
}

const NumberCase kCases[] = {
    // Whole numbers, with the sign place.
    {"zero", 0.0f, " 0"},
    {"minus zero", -0.0f, " 0"},
    {"7", 7.0f, " 7"},
    {"42", 42.0f, " 42"},
    {"-42", -42.0f, "-42"},
    {"100", 100.0f, " 100"},
    {"seven digits", 1234567.0f, " 1234567"},
    {"largest of seven digits", 9999999.0f, " 9999999"},
    // Fractions: no zero before the point.
    {"0.5", 0.5f, " .5"},
    {"-2.5", -2.5f, "-2.5"},
    {"0.1", 0.1f, " .1"},
    {"pi", 3.14159265f, " 3.141593"},
    {"123.456", 123.456f, " 123.456"},
    {"0.001", 0.001f, " .001"},
    {"one ten millionth in full", 1e-7f, " .0000001"},
    {"1.5 ten millionths with exponent", 1.5e-7f, " 1.5E-07"},
    {"seven digits with exponent", 1.234567e-7f, " 1.234567E-07"},
    // Eight or more places before the point, or too many zeros after it: the exponent form.
    {"eight digits", 12345678.0f, " 1.234568E+07"},
    {"ten million", 10000000.0f, " 1E+07"},
    {"minus eight digits", -12345678.0f, "-1.234568E+07"},
    {"one hundred millionth", 1e-8f, " 1E-08"},
    {"2.5 billionths", 2.5e-9f, " 2.5E-09"},
    {"1e20", 1e20f, " 1E+20"},
    {"largest float", std::numeric_limits<float>::max(), " 3.402823E+38"},
    {"smallest float", std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
    // Rounding half up at the seventh digit, with the carry moving the point.
    {"rounds up at the seventh digit", 16777215.0f, " 1.677722E+07"},
    {"half rounds up", 10000005.0f, " 1.000001E+07"},
    {"carry moves the point", 9999999.5f, " 1E+07"},
    {"carry to one", 0.99999999f, " 1"},
    {"two thirds", 2.0f / 3.0f, " .6666667"},
};

INSTANTIATE_TEST_SUITE_P(Table, NumberTextTest, testing::ValuesIn(kCases), CaseName<NumberCase>);

}  // namespace
}  // namespace flonk
