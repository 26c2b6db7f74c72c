#include "chaos.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <string>

namespace flonk {
namespace {

std::uint64_t FromEnvironment(const char* name, std::uint64_t otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? std::strtoull(value, nullptr, 10) : otherwise;
}

// A slice of well under a minute in either build: the sanitizers make a run ten times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::uint64_t kRunsBySpeed = 60;
#else
constexpr std::uint64_t kRunsBySpeed = 600;
#endif

std::string Replay(std::uint64_t seed) {
  return "replay with FLONK_CHAOS_SEED=" + std::to_string(seed) +
         " app_tests --gtest_filter=ChaosTest.*";
}

// A slice of seeds: FLONK_CHAOS_FIRST and FLONK_CHAOS_RUNS choose it, FLONK_CHAOS_SEED
// replays a single one.
TEST(ChaosTest, RandomRunsKeepEveryRule) {
  const char* one = std::getenv("FLONK_CHAOS_SEED");
  const std::uint64_t first =
      one ? FromEnvironment("FLONK_CHAOS_SEED", 0) : FromEnvironment("FLONK_CHAOS_FIRST", 1);
  const std::uint64_t runs = one ? 1 : FromEnvironment("FLONK_CHAOS_RUNS", kRunsBySpeed);
  double seconds = 0;
  int reached[kPhases] = {}, statuses[2] = {}, games = 0, victories = 0;
  for (std::uint64_t seed = first; seed < first + runs; ++seed) {
    const ChaosOutcome outcome = RunChaos({.seed = seed});
    if (!outcome.failure.empty()) {
      ADD_FAILURE() << "seed " << seed << ": " << outcome.failure << "; " << Replay(seed);
      continue;
    }
    seconds += outcome.virtualSeconds;
    for (int p = 0; p < kPhases; ++p) reached[p] += outcome.reached[p];
    ++statuses[outcome.status];
    games += outcome.games;
    victories += outcome.victories;
  }
  std::cout << "chaos: seeds " << first << " to " << first + runs - 1 << ": " << runs << " runs, "
            << seconds / 3600 << " virtual hours, " << games << " games, " << victories
            << " victories; runs that reached the title " << reached[2] << ", the menu "
            << reached[3] << ", a game " << reached[4] << ", a victory " << reached[5]
            << "; status 0: " << statuses[0] << ", status 1: " << statuses[1] << "\n";
  // A driver that never gets past the intro tests little.
  if (runs >= 50) {
    EXPECT_GT(reached[5], 0);
    EXPECT_GT(statuses[1], 0);
  }
}

// Hours of games by a player who only plays: whatever one game takes from the heap, it gives
// back. FLONK_SOAK_HOURS sets the length in virtual hours.
TEST(SoakTest, HoursOfGamesLeaveTheHeapAsTheyFoundIt) {
  const double hours = std::strtod(
      std::getenv("FLONK_SOAK_HOURS") ? std::getenv("FLONK_SOAK_HOURS") : "0.25", nullptr);
  const ChaosOutcome outcome =
      RunChaos({.seed = 1, .player = Player::Steady, .steadySeconds = hours * 3600});
  ASSERT_EQ(outcome.failure, "");
  std::cout << "soak: " << outcome.virtualSeconds / 3600 << " virtual hours, " << outcome.games
            << " games, " << outcome.victories << " victories; heap in use at the first victory "
            << outcome.heapAtFirstVictory << " bytes, at the end " << outcome.heapAtEnd
            << " bytes\n";
  EXPECT_EQ(outcome.status, 0);
  EXPECT_GT(outcome.victories, 10);
  if (outcome.heapAtFirstVictory == 0) GTEST_SKIP() << "the heap's own counts are not kept here";
  EXPECT_LE(outcome.heapAtEnd, outcome.heapAtFirstVictory);
}

}  // namespace
}  // namespace flonk
