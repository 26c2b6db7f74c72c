#include "screen/clock.h"

#include "screen/facility.h"

namespace flonk {

namespace {
constexpr std::int64_t kMicrosPerSecond = 1'000'000;

// Ticks per microsecond as a fraction in lowest terms, 59659 / 3276800000. Splitting a time
// into whole denominators and the rest keeps every product below 2^48, so that the arithmetic
// stays exact for any uptime a 64-bit microsecond count can hold.
constexpr std::int64_t Gcd(std::int64_t a, std::int64_t b) {
  return b == 0 ? a : Gcd(b, a % b);
}
constexpr std::int64_t kMicrosPerTickFraction = kTimerDivisor * kMicrosPerSecond;
constexpr std::int64_t kCommon = Gcd(kTimerHz, kMicrosPerTickFraction);
constexpr std::int64_t kTicksPart = kTimerHz / kCommon;                 // ticks in ...
constexpr std::int64_t kMicrosPart = kMicrosPerTickFraction / kCommon;  // ... this many micros
}  // namespace

std::int64_t TickAt(Micros sinceMidnight) {
  const std::int64_t us = sinceMidnight.count();
  return us / kMicrosPart * kTicksPart + us % kMicrosPart * kTicksPart / kMicrosPart;
}

Micros StartOfTick(std::int64_t tick) {
  const std::int64_t rest = tick % kTicksPart * kMicrosPart;
  return Micros{tick / kTicksPart * kMicrosPart + (rest + kTicksPart - 1) / kTicksPart};
}

float ClockReading(std::int64_t tick) {
  const std::int64_t ofDay = tick % kTicksPerDay;
  const std::int64_t hundredths = ofDay * kTimerDivisor * 100 / kTimerHz;
  return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

std::int64_t ScreenFacility::CurrentTick() {
  return TickAt(host_.StartTimeOfDay() + Now());
}

float ScreenFacility::ReadClock() {
  TakeEventsAndShow();
  return ClockReading(CurrentTick());
}

float ScreenFacility::WaitForClockChange(float reading) {
  host_.TickWaitBegins();
  TakeEventsAndShow();
  for (;;) {
    const std::int64_t tick = CurrentTick();
    if (ClockReading(tick) != reading) return ClockReading(tick);
    // Woken early by input, the loop takes it and sleeps on to the same tick.
    SleepUntil(StartOfTick(tick + 1) - host_.StartTimeOfDay());
  }
}

}  // namespace flonk
