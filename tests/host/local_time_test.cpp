/*
 * Checks that both forms of the time in one LocalTime agree: the microseconds since midnight must
 * lie within the second that the calendar's hour, minute and second name, and below 24 hours.
 */
#include "host/local_time.h"

#include <gtest/gtest.h>

namespace flonk {
namespace {

using namespace std::chrono_literals;

TEST(LocalTimeNow, TheTimeOfDayIsTheCalendarsToTheMicrosecond) {
  const LocalTime now = LocalTimeNow();
  const std::tm& calendar = now.calendar;
  const auto wholeSeconds = std::chrono::hours(calendar.tm_hour) +
                            std::chrono::minutes(calendar.tm_min) +
                            std::chrono::seconds(calendar.tm_sec);
  EXPECT_GE(now.sinceMidnight, wholeSeconds);
  EXPECT_LT(now.sinceMidnight, wholeSeconds + 1s);
  EXPECT_LT(now.sinceMidnight, Micros{24h});
}

}  // namespace
}  // namespace flonk
