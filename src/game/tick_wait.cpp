#include "game/tick_wait.h"

namespace flonk {

void TickWait(ScreenFacility& screen) {
  const float reading = screen.ReadClock();
  // Only a change is looked for, so the drop to 0 at midnight ends the wait as well.
  while (screen.ReadClock() == reading) {
  }
}

bool EscPressed(ScreenFacility& screen) {
  return screen.ReadKey() == "\x1b";
}

}  // namespace flonk
