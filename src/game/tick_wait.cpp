#include "game/tick_wait.h"

#include "screen/bios_keys.h"

namespace flonk {

float TickWait(ScreenFacility& screen) {
  const float reading = screen.ReadClock();
  // Only a change is looked for, so the drop to 0 at midnight ends the wait as well.
  while (screen.ReadClock() == reading) {
  }
  return reading;
}

bool EscPressed(ScreenFacility& screen) {
  return screen.ReadKey() == Key::Esc.Text();
}

}  // namespace flonk
