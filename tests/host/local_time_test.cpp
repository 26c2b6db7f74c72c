/*
 * Checks that a calendar time and a fraction of a second combine into microseconds since midnight,
 * and that a reading of the present time agrees with its own calendar.
 */
#include "host/local_time.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace flonk {
namespace {

using namespace std::chrono_literals;

std::tm Clock(int hour, int minute, int second) {
  std::tm calendar{};
  calendar.tm_hour = hour;
  calendar.tm_min = minute;
  calendar.tm_sec = second;
  return calendar;
}

TEST(TimeOfDay, IsTheTimeSinceMidnight) {
  struct Case {
    const char* what;
    std::tm calendar;
    Micros fraction;
    std::int64_t expected;  // µs
  };
  // For 12:34:56 that is 43,200 + 2,040 + 56 = 45,296 seconds, with the 789 µs added after scaling
  // to microseconds.
  const Case cases[] = {
      {"midnight", Clock(0, 0, 0), 0us, 0},
      {"ten o'clock", Clock(10, 0, 0), 0us, 36'000'000'000},
      {"every field", Clock(12, 34, 56), 789us, 45'296'000'789},
      {"the last microsecond of the day", Clock(23, 59, 59), 999'999us, 86'399'999'999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(TimeOfDay(c.calendar, c.fraction).count(), c.expected);
  }
}

TEST(LocalTimeNow, TheTimeOfDayIsTheCalendars) {
  const LocalTime now = LocalTimeNow();
  EXPECT_GE(now.sinceMidnight, 0us);
  EXPECT_LT(now.sinceMidnight, Micros{24h});
  // The cast drops minutes and below, so 10:59:59 still counts as hour 10.
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::hours>(now.sinceMidnight).count(),
            now.calendar.tm_hour);
}

}  // namespace
}  // namespace flonk
