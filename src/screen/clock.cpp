#include "screen/clock.h"

namespace flonk {

namespace {
constexpr std::int64_t kMicrosPerSecond = 1'000'000;
}

std::int64_t TickAt(Micros sinceMidnight) {
  return sinceMidnight.count() * kTimerHz / (kTimerDivisor * kMicrosPerSecond);
}

Micros StartOfTick(std::int64_t tick) {
  const std::int64_t scaled = tick * kTimerDivisor * kMicrosPerSecond;
  return Micros{(scaled + kTimerHz - 1) / kTimerHz};
}

float ClockReading(std::int64_t tick) {
  const std::int64_t ofDay = tick % kTicksPerDay;
  const std::int64_t hundredths = ofDay * kTimerDivisor * 100 / kTimerHz;
  return static_cast<float>(static_cast<double>(hundredths) / 100.0);
}

}  // namespace flonk
