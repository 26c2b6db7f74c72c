#pragma once
// What the game tests share: a machine, a game's state, pieces that are easy to find on the
// screen, and the keys of a game.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/game_state.h"
#include "machine.h"
#include "pictures/pictures.h"

namespace flonk {

inline constexpr int kMarkerColour = 14, kCircleColour = 4;
// Drawn over the screen first, so that whatever is drawn or erased stands out.
inline constexpr int kJunkColour = 7;

// The key goes down and is queued now.
inline void Press(VirtualHost& host, BiosKey key) {
  PressAt(host, host.Now(), key);
}

// Pixels of one colour on the whole screen.
inline int CountColour(const Pixels& pixels, int colour) {
  int count = 0;
  for (const std::uint8_t pixel : pixels) count += pixel == colour;
  return count;
}

class GameTest : public testing::Test {
 protected:
  GameTest() {
    pictures.PieceImages[0] = SolidSquare(kMarkerColour);
    pictures.PieceImages[1] = SolidSquare(kCircleColour);
    machine.host.SetTimeLimit(std::chrono::minutes(10));
  }
  void Press(BiosKey key) { flonk::Press(machine.host, key); }
  void FillWithJunk() { machine.screen.FillBox(0, 0, 319, 199, kJunkColour); }
  void PlaceMarker(float x, float y) {
    state.MarkerX = x;
    state.MarkerY = y;
  }
  void PlaceCircle(float x, std::int16_t y) {
    state.CircleX = x;
    state.CircleY = y;
  }
  const Pixels& Screen() const { return machine.screen.Screen(); }

  Machine machine;
  GameState state;
  Pictures pictures;
};

}  // namespace flonk
