#pragma once
// Whole runs of the program on the virtual host with random input, checked after every event
// and every frame. One seed decides everything about a run, so a failing run replays exactly.
#include <cstddef>
#include <cstdint>
#include <string>

namespace flonk {

// The phases of a run, in the order a run can pass through them.
enum class Phase : std::uint8_t { Loading, Intro, Title, Menu, Game, Victory };
inline constexpr int kPhases = 6;

struct ChaosOutcome {
  std::string failure;  // empty when every check held
  int status = -1;      // the status the program ended with
  double virtualSeconds = 0;
  bool reached[kPhases] = {};
  int games = 0;  // games whose grid was shown
  int victories = 0;
  // Bytes in use on the heap at the first victory and at the end, for the steady player.
  std::size_t heapAtFirstVictory = 0;
  std::size_t heapAtEnd = 0;
};

// What drives a run: random input of every kind, or a steady player that only ever plays.
enum class Player : std::uint8_t { Chaos, Steady };

struct ChaosSettings {
  std::uint64_t seed = 0;
  Player player = Player::Chaos;
  // The steady player plays this long; a chaotic run picks its own length from the seed.
  double steadySeconds = 0;
};

ChaosOutcome RunChaos(const ChaosSettings& settings);

}  // namespace flonk
