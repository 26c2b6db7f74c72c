/*
 * Draws and reseeds through the one seed kept in randomSeed_. A draw advances the seed before
 * turning it into a fraction. Reseeding keeps the low 8 bits, so what follows depends on earlier
 * draws as well as on the value.
 */
#include "screen/random.h"

#include <cstring>

#include "screen/facility.h"

namespace flonk {

namespace {
constexpr std::uint64_t kMultiplier = 16598013;
constexpr std::uint64_t kIncrement = 12820163;
constexpr std::uint32_t kSeedMask = 0xFFFFFF;
constexpr float kSeedRange = 16777216.0f;
}  // namespace

std::uint32_t NextSeed(std::uint32_t seed) {
  // The 64-bit constants widen the product, which would overflow 32 bits.
  return static_cast<std::uint32_t>((seed * kMultiplier + kIncrement) & kSeedMask);
}

float SeedFraction(std::uint32_t seed) {
  return static_cast<float>(seed) / kSeedRange;
}

std::uint32_t ReseedFrom(std::uint32_t seed, double value) {
  // Bytes 4-5 and 6-7 of the little-endian double are its bits 32-47 and 48-63.
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  const auto word = static_cast<std::uint32_t>(((bits >> 32) ^ (bits >> 48)) & 0xFFFF);
  // For 1.0 the word is 0x3FF0, so seed 0x050000 becomes 0x3FF000.
  return (seed & 0xFF) | (word << 8);
}

float ScreenFacility::NextRandom() {
  randomSeed_ = NextSeed(randomSeed_);
  return SeedFraction(randomSeed_);
}

void ScreenFacility::SeedRandom(double value) {
  randomSeed_ = ReseedFrom(randomSeed_, value);
}

}  // namespace flonk
