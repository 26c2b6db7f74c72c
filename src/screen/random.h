#pragma once
// The game's random numbers: a 24-bit linear congruential generator and its reseeding from a
// double, as pure functions of the seed.
#include <cstdint>

namespace flonk {

inline constexpr std::uint32_t kStartSeed = 327680;

// The seed that follows `seed`.
std::uint32_t NextSeed(std::uint32_t seed);
// The seed as a fraction 0 <= r < 1 (exact in single precision).
float SeedFraction(std::uint32_t seed);
// `seed` with bits 8-23 taken from the upper half of `value`'s IEEE bytes; bits 0-7 stay.
std::uint32_t ReseedFrom(std::uint32_t seed, double value);

}  // namespace flonk
