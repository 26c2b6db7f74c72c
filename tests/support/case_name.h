#pragma once
// Each case of a parametrised test's table carries its name; this makes it the test's name.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace flonk {

// A case's name as a test name, which may hold only letters, digits and '_': words run
// together capitalised, a minus before a number reads "Minus", a decimal point '_', and an
// apostrophe is left out.
// "row -1" becomes "RowMinus1", "past the last column" "PastTheLastColumn", "2.5" "2_5".
inline std::string TestName(std::string_view text) {
  const auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
  const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
  std::string name;
  bool wordStart = true;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool digitNext = i + 1 < text.size() && digit(text[i + 1]);
    if (alnum(c)) {
      name += wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      wordStart = false;
    } else if (c == '-' && digitNext && (i == 0 || !alnum(text[i - 1]))) {
      name += "Minus";
    } else if (c == '.' && digitNext) {
      name += '_';
    } else if (c != '\'') {
      wordStart = true;
    }
  }
  return name;
}

template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return TestName(info.param.name);
}

}  // namespace flonk
