#pragma once
// The PC timer's arithmetic: ticks of 65536 / 1193180 s counted from midnight, read as
// seconds with hundredths. Pure functions, so that every caller quantises the same way.
#include <cstdint>

#include "screen/host.h"

namespace flonk {

inline constexpr std::int64_t kTimerHz = 1193180;
inline constexpr std::int64_t kTimerDivisor = 65536;
// The BIOS day counter wraps here, a couple of ticks short of a full 24 hours.
inline constexpr std::int64_t kTicksPerDay = 0x1800B0;

// Index of the tick that is running at the given time since midnight (not wrapped at midnight).
std::int64_t TickAt(Micros sinceMidnight);
// The first microsecond that belongs to tick `tick`.
Micros StartOfTick(std::int64_t tick);
// What the clock shows during tick `tick`: seconds since midnight with hundredths.
float ClockReading(std::int64_t tick);

}  // namespace flonk
