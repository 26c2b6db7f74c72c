#pragma once
// The local time of day, read through the standard library alone so that every host reads it
// the same way.
#include <ctime>

#include "screen/host.h"

namespace flonk {

struct LocalTime {
  std::tm calendar;      // to the second
  Micros sinceMidnight;  // to the microsecond
};

LocalTime LocalTimeNow();

// The time since midnight of a calendar's time of day and `fraction`, the part of its second
// gone by.
Micros TimeOfDay(const std::tm& calendar, Micros fraction);

}  // namespace flonk
