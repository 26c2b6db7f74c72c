/*
 * Waits from a fresh clock reading and tests one key read per call, keeping no state between
 * calls.
 */
#include "game/tick_wait.h"

#include "screen/bios_keys.h"

namespace flonk {

float TickWait(ScreenFacility& screen) {
  const float reading = screen.ReadClock();
  screen.WaitForClockChange(reading);
  return reading;
}

bool EscPressed(ScreenFacility& screen) {
  return screen.ReadKey() == Key::Esc.Text();
}

}  // namespace flonk
