#include "host/local_time.h"

#include <chrono>

namespace flonk {

LocalTime LocalTimeNow() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // std::localtime hands out one buffer of the library's; it is copied before anything else
  // can read the time.
  const std::tm calendar = *std::localtime(&seconds);
  const auto fraction =
      std::chrono::duration_cast<Micros>(now - std::chrono::floor<std::chrono::seconds>(now));
  return {calendar, TimeOfDay(calendar, fraction)};
}

Micros TimeOfDay(const std::tm& calendar, Micros fraction) {
  return std::chrono::hours(calendar.tm_hour) + std::chrono::minutes(calendar.tm_min) +
         std::chrono::seconds(calendar.tm_sec) + fraction;
}

}  // namespace flonk
