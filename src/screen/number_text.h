#pragma once
// How a printed number looks: a sign place (a blank, or "-"), then at most 7 significant digits,
// in the plain form while that stays short and in the exponent form otherwise.
#include <string>

namespace flonk {

// " 7", " 42", " .5", "-2.5", " 1.234568E+07", " 0". PrintNumber adds one blank after it.
std::string NumberText(float value);

}  // namespace flonk
