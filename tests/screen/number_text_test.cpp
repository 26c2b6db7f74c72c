#include "screen/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace flonk {
namespace {

struct NumberCase {
  float value;
  const char* text;
};

class NumberTextTest : public testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, Formats) {
  EXPECT_EQ(NumberText(GetParam().value), GetParam().text);
}

const NumberCase kCases[] = {
    // Whole numbers, with the sign place.
    {0.0f, " 0"},
    {-0.0f, " 0"},
    {7.0f, " 7"},
    {42.0f, " 42"},
    {-42.0f, "-42"},
    {100.0f, " 100"},
    {1234567.0f, " 1234567"},
    {9999999.0f, " 9999999"},
    // Fractions: no zero before the point.
    {0.5f, " .5"},
    {-2.5f, "-2.5"},
    {0.1f, " .1"},
    {3.14159265f, " 3.141593"},
    {123.456f, " 123.456"},
    {0.001f, " .001"},
    {1e-7f, " .0000001"},
    {1.5e-7f, " 1.5E-07"},
    {1.234567e-7f, " 1.234567E-07"},
    // Eight or more places before the point, or too many zeros after it: the exponent form.
    {12345678.0f, " 1.234568E+07"},
    {10000000.0f, " 1E+07"},
    {-12345678.0f, "-1.234568E+07"},
    {1e-8f, " 1E-08"},
    {2.5e-9f, " 2.5E-09"},
    {1e20f, " 1E+20"},
    {std::numeric_limits<float>::max(), " 3.402823E+38"},
    {std::numeric_limits<float>::denorm_min(), " 1.401298E-45"},
    // Rounding half up at the seventh digit, with the carry moving the point.
    {16777215.0f, " 1.677722E+07"},
    {10000005.0f, " 1.000001E+07"},
    {9999999.5f, " 1E+07"},
    {0.99999999f, " 1"},
    {2.0f / 3.0f, " .6666667"},
};

INSTANTIATE_TEST_SUITE_P(Table, NumberTextTest, testing::ValuesIn(kCases));

}  // namespace
}  // namespace flonk
