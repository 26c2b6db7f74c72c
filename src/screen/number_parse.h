#pragma once
// What a line typed at a number prompt stands for: a number, or the reason it is not one.
#include <string_view>

namespace flonk {

enum class EntryVerdict {
  Number,        // `value` holds the number
  Refused,       // not one number
  Overflow,      // a number too large for single precision
  TypeMismatch,  // a type mark that the number does not fit
};

struct ParsedEntry {
  EntryVerdict verdict = EntryVerdict::Number;
  float value = 0;
  bool operator==(const ParsedEntry&) const = default;
};

// Blanks and tabs count nowhere; an entry of nothing else is 0. Accepted forms: an optional
// sign, digits with an optional point, an optional exponent (E or D, an optional sign, digits);
// &H hexadecimal and &O octal whole numbers; each optionally followed by one of ! # % &.
ParsedEntry ParseEntry(std::string_view entry);

}  // namespace flonk
