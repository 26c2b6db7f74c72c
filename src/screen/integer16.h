#pragma once
// Whole numbers as the game kept them: 16 bits, signed.
#include <cstdint>

namespace flonk {

// A game number taken to a 16-bit whole number: nearest, halves to even, low 16 bits signed.
std::int16_t ToInteger16(float value);

}  // namespace flonk
