#pragma once
// The values one game shares between its steps, in the number types the game was written with:
// single precision unless noted.
#include <cstdint>
#include <string>

namespace flonk {

struct GameState {
  float MarkerX = 0;
  float MarkerY = 0;
  float CircleX = 0;
  std::int16_t CircleY = 0;
  float Seconds = 0;
  float StepCount = 0;
  float Slowness = 0;
  float StepClock = 0;
  std::int32_t LastSecond = 0;  // never reset between games
  float ThisSecond = 0;
  std::string KeyText;
  float Direction = 0;
  float WinColour = 0;
  float PauseCount = 0;
};

}  // namespace flonk
