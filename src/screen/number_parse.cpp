/*
 * Reads one typed entry as a single number. ParseEntry drops the blanks, TakeNumber copies the
 * number into a form the C library reads and moves the index past it, and one type mark may
 * follow. Whatever is left after that refuses the entry. Only then is the value converted and
 * tested, first for overflow and then against the mark.
 */
#include "screen/number_parse.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>

namespace flonk {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
constexpr std::string_view kTypeMarks = "!#%&";

bool IsDigitOf(char c, int radix) {
  if (radix == 8) return c >= '0' && c <= '7';
  if (radix == 16) return std::isxdigit(static_cast<unsigned char>(c)) != 0;
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

char Upper(char c) {
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

// Reads a run of digits of `radix` at `at`, appending them to `out`; how many there were.
std::size_t TakeDigits(std::string_view text, std::size_t& at, int radix, std::string& out) {
  const std::size_t first = at;
  while (at < text.size() && IsDigitOf(text[at], radix)) out += text[at++];
  return at - first;
}

// Octal digits regrouped as hexadecimal ones, so that the C library rounds them exactly.
std::string HexFromOctal(std::string_view octal) {
  std::string hex;
  unsigned pending = 0;
  int pendingBits = 0;
  // Works from the last digit, so groups of four bits line up with the units. Octal 17 collects 7,
  // then 15 in six bits, which gives F and a leftover 0; reversed, that is 0F.
  for (auto digit = octal.rbegin(); digit != octal.rend(); ++digit) {
    pending |= static_cast<unsigned>(*digit - '0') << pendingBits;
    pendingBits += 3;
    for (; pendingBits >= 4; pendingBits -= 4, pending >>= 4) hex += kHexDigits[pending & 15];
  }
  if (pendingBits > 0) hex += kHexDigits[pending];
  return {hex.rbegin(), hex.rend()};
}

// The number at the start of `text` in the form strtod understands, with the index after it;
// empty when there is none.
std::string TakeNumber(std::string_view text, std::size_t& at) {
  std::string number;
  // This form is tried before the sign, so a sign in front of & finds no decimal digits and the
  // entry is refused.
  if (at + 1 < text.size() && text[at] == '&') {
    const char form = Upper(text[at + 1]);
    if (form != 'H' && form != 'O') return {};
    at += 2;
    std::string digits;
    if (TakeDigits(text, at, form == 'H' ? 16 : 8, digits) == 0) return {};
    return "0x" + (form == 'H' ? digits : HexFromOctal(digits));
  }
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) number += text[at++];
  // Digits are counted on both sides of the point, so "5." and ".5" pass while a lone "." does
  // not.
  std::size_t digits = TakeDigits(text, at, 10, number);
  if (at < text.size() && text[at] == '.') {
    number += text[at++];
    digits += TakeDigits(text, at, 10, number);
  }
  if (digits == 0) return {};
  if (at < text.size() && (Upper(text[at]) == 'E' || Upper(text[at]) == 'D')) {
    // A D exponent is written as e because strtod does not know D.
    number += 'e';
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) number += text[at++];
    if (TakeDigits(text, at, 10, number) == 0) return {};
  }
  return number;
}

bool MarkFits(char mark, double exact) {
  const bool whole = std::floor(exact) == exact;
  if (mark == '%') return whole && exact >= -32768 && exact <= 32767;
  if (mark == '&') return whole;
  return true;
}

}  // namespace

ParsedEntry ParseEntry(std::string_view entry) {
  std::string text;
  for (const char c : entry) {
    // Blanks inside the number go as well, so "1 2" reads as 12.
    if (c != ' ' && c != '\t') text += c;
  }
  if (text.empty()) return {EntryVerdict::Number, 0};

  std::size_t at = 0;
  const std::string number = TakeNumber(text, at);
  if (number.empty()) return {EntryVerdict::Refused, 0};
  char mark = '\0';
  if (at < text.size() && kTypeMarks.find(text[at]) != std::string_view::npos) mark = text[at++];
  if (at != text.size()) return {EntryVerdict::Refused, 0};

  const float value = std::strtof(number.c_str(), nullptr);
  // Tested before the mark, so 1E39% is an overflow and not a type mismatch.
  if (std::isinf(value)) return {EntryVerdict::Overflow, 0};
  // The mark is judged in double precision, because rounding to float can hide a fraction:
  // 0.99999999% would become 1 and pass as whole.
  if (!MarkFits(mark, std::strtod(number.c_str(), nullptr))) {
    return {EntryVerdict::TypeMismatch, 0};
  }
  return {EntryVerdict::Number, value};
}

}  // namespace flonk
