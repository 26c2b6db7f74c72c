#pragma once
// The two small steps that pace every animation and let the player leave it.
#include "screen/facility.h"

namespace flonk {

// Takes the clock reading and waits until the clock shows another one: one clock tick, or less
// if the reading was taken late in a tick. Returns the reading it waited from.
float TickWait(ScreenFacility& screen);

// Reads one key without waiting; true if it was Esc. Any other key is taken and dropped.
bool EscPressed(ScreenFacility& screen);

}  // namespace flonk
