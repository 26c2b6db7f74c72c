#include "game/grid.h"

#include "game/tick_wait.h"

namespace flonk {

namespace {
constexpr float kVerticalColour = 9;
constexpr float kHorizontalColour = 10;
}  // namespace

void DrawGrid(ScreenFacility& screen) {
  screen.ClearScreen();
  // The bounds are inclusive, yet no line lands on them: the last lines are x 319 and y 198.
  // The vertical lines stop at the last horizontal one, so row 199 stays black.
  for (float x = 0; x <= 320; x += kCellPitch) {
    screen.DrawLine(x, 0, x, 198, kVerticalColour);
    TickWait(screen);
  }
  for (float y = 0; y <= 200; y += kCellPitch) {
    screen.DrawLine(0, y, 319, y, kHorizontalColour);
    TickWait(screen);
  }
}

}  // namespace flonk
