#include "pictures/table_reader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

#include "screen/error_messages.h"
#include "screen/integer16.h"

namespace flonk {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// How many leading characters of `text` make a number; 0 if they make none.
std::size_t NumberLength(std::string_view text) {
  std::size_t at = 0;
  std::size_t digits = 0;
  const auto skipDigits = [&] {
    for (; at < text.size() && IsDigit(text[at]); ++at) ++digits;
  };
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  skipDigits();
  if (at < text.size() && text[at] == '.') {
    ++at;
    skipDigits();
  }
  return digits == 0 ? 0 : at;
}

}  // namespace

TableReader::TableReader(ScreenFacility& screen, std::span<const TableLine> lines)
    : screen_(screen), lines_(lines) {}

void TableReader::RestoreToLine(std::uint16_t number) {
  const auto found = std::find_if(lines_.begin(), lines_.end(),
                                  [&](const TableLine& line) { return line.number >= number; });
  at_ = {static_cast<std::size_t>(found - lines_.begin()), 0};
}

float TableReader::ReadNumber() {
  const std::string_view rest = StartItem();
  const std::size_t length = NumberLength(rest);
  const float value = NumberValue(rest.substr(0, length));
  FinishItem(length);
  return value;
}

std::int16_t TableReader::ReadInteger() {
  return ToInteger16(ReadNumber());
}

std::string TableReader::ReadString() {
  const std::string_view rest = StartItem();
  std::string_view item;
  std::size_t length = 0;
  if (!rest.empty() && rest.front() == '"') {
    // An unclosed quote runs to the end of the line.
    const std::size_t close = std::min(rest.find('"', 1), rest.size());
    item = rest.substr(1, close - 1);
    length = std::min(close + 1, rest.size());
  } else {
    length = std::min(rest.find(','), rest.size());
    item = rest.substr(0, length);
    while (!item.empty() && IsBlank(item.back())) item.remove_suffix(1);
  }
  FinishItem(length);
  return std::string(item);
}

std::string_view TableReader::StartItem() {
  if (at_.line >= lines_.size()) screen_.FatalError(kOutOfData);
  SkipBlanks();
  return lines_[at_.line].text.substr(at_.column);
}

void TableReader::FinishItem(std::size_t length) {
  at_.column += length;
  SkipBlanks();
  const std::string_view rest = lines_[at_.line].text.substr(at_.column);
  if (rest.empty()) {
    at_ = {at_.line + 1, 0};
    return;
  }
  if (rest.front() != ',') screen_.FatalError(kSyntaxError);
  ++at_.column;
}

void TableReader::SkipBlanks() {
  const std::string_view text = lines_[at_.line].text;
  while (at_.column < text.size() && IsBlank(text[at_.column])) ++at_.column;
}

float TableReader::NumberValue(std::string_view text) {
  if (text.empty()) return 0;
  if (text.front() == '+') text.remove_prefix(1);
  // strtof rounds as exactly as from_chars and builds with every C++ library; it also reports
  // the subnormal results that from_chars keeps, so only 0 and infinity count as out of range.
  const std::string digits(text);
  errno = 0;
  const float value = std::strtof(digits.c_str(), nullptr);
  if (errno != ERANGE || (value != 0 && !std::isinf(value))) return value;
  // Too many digits for single precision: a whole part that is not zero is too large,
  // anything else is too small to tell from 0.
  const std::string_view whole = text.substr(0, text.find('.'));
  if (whole.find_first_of("123456789") != std::string_view::npos) screen_.FatalError(kOverflow);
  return 0;
}

}  // namespace flonk
