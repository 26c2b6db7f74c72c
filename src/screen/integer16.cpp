/*
 * Wraps a rounded float into 16 signed bits: 40000 gives -25536.
 */
#include "screen/integer16.h"

#include <cmath>

namespace flonk {

std::int16_t ToInteger16(float value) {
  const double whole = std::nearbyint(static_cast<double>(value));
  // Keeps the cast within 64 bits, beyond which it is undefined.
  const double clamped = std::fmax(-9.0e18, std::fmin(9.0e18, whole));
  const auto bits = static_cast<std::uint16_t>(static_cast<std::int64_t>(clamped) & 0xFFFF);
  return static_cast<std::int16_t>(bits);
}

}  // namespace flonk
