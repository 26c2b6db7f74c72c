#pragma once
// The run-time errors the program can meet, by the numbers its reports give them.
#include <string>

namespace flonk {

enum ErrorNumber : int {
  kSyntaxError = 2,
  kOutOfData = 4,
  kIllegalFunctionCall = 5,
  kOverflow = 6,
  kTypeMismatch = 13,
};

// The German message of an error, in code page 437.
std::string ErrorMessage(int number);

}  // namespace flonk
