/*
 * Checks the 24-bit random number generator twice over: through a machine's screen, where each
 * draw advances a stored seed, and through the pure functions for stepping, scaling and reseeding.
 * Seeds below 2^24 fit a float exactly and dividing by 2^24 loses nothing, so the tests compare
 * with EXPECT_EQ.
 */
#include "screen/random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "machine.h"

namespace flonk {
namespace {

constexpr float kRange = 16777216.0f;

TEST(RandomTest, UnseededRunStartsWithTheKnownValues) {
  Machine m;
  EXPECT_EQ(m.screen.RandomSeed(), kStartSeed);
  for (const std::uint32_t seed : {11837123u, 8949370u, 9722709u}) {
    EXPECT_EQ(m.screen.NextRandom(), static_cast<float>(seed) / kRange);
    EXPECT_EQ(m.screen.RandomSeed(), seed);
  }
}

TEST(RandomTest, GeneratorVisitsEverySeedOncePerCycle) {
  std::uint32_t seed = kStartSeed;
  std::uint32_t steps = 0;
  // The step comes before the test because the seed starts at the value that ends the loop. A
  // generator caught in a cycle without kStartSeed stops at 2^24 + 1 steps and fails the count.
  do {
    seed = NextSeed(seed);
    ASSERT_LT(seed, 1u << 24);
    ++steps;
  } while (seed != kStartSeed && steps <= (1u << 24));
  EXPECT_EQ(steps, 1u << 24);
}

TEST(RandomTest, FractionIsExactAndBelowOne) {
  for (const std::uint32_t seed : {0u, 1u, 5825792u, 0xFFFFFFu}) {
    const float r = SeedFraction(seed);
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 1.0f);
    EXPECT_EQ(static_cast<double>(r) * 16777216.0, static_cast<double>(seed));
  }
}

struct Reseeding {
  std::uint32_t seed;
  double value;
  std::uint32_t expected;
};

TEST(RandomTest, ReseedingTakesTheUpperWordsAndKeepsTheLowByte) {
  // 43200.0 is 0x40E5180000000000: 0x1800 ^ 0x40E5 is 0x58E5, and 5825792 is 0x58E500.
  const Reseeding cases[] = {
      {kStartSeed, 43200.0, 5825792},  // noon on the starting seed
      {0x123456, 0.0, 0x56},           // zero keeps only the low byte
      {0xABCDEF, 0.0, 0xEF},
      // 1.5 is 0x3FF8000000000000: 0x0000 ^ 0x3FF8.
      {0x000011, 1.5, 0x3FF811},
      // -2.0 is 0xC000000000000000: 0x0000 ^ 0xC000.
      {0xFFFFFF, -2.0, 0xC000FF},
  };
  for (const Reseeding& c : cases) {
    EXPECT_EQ(ReseedFrom(c.seed, c.value), c.expected) << c.value;
  }
}

TEST(RandomTest, LowHalfOfTheDoublePlaysNoPart) {
  const double value = 43200.0;
  // The next double differs only in the lowest mantissa bits.
  const double neighbour = std::nextafter(value, 1e9);
  EXPECT_EQ(ReseedFrom(kStartSeed, neighbour), ReseedFrom(kStartSeed, value));
}

TEST(RandomTest, SeedingAtNoonGivesTheKnownNextValue) {
  Machine m;
  m.screen.SeedRandom(43200.0);
  EXPECT_EQ(m.screen.RandomSeed(), 5825792u);
  EXPECT_EQ(m.screen.NextRandom(), 9236419.0f / kRange);
}

}  // namespace
}  // namespace flonk
