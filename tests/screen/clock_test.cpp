#include "screen/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "machine.h"

namespace flonk {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;

constexpr std::int64_t kLastTickOfDay = kTicksPerDay - 1;

TEST(ClockTest, TicksAndTheirStartsAgree) {
  for (const std::int64_t tick : {std::int64_t{1}, std::int64_t{655442}, kLastTickOfDay,
                                  kTicksPerDay, 3 * kTicksPerDay + 17}) {
    EXPECT_EQ(TickAt(StartOfTick(tick)), tick);
    EXPECT_EQ(TickAt(StartOfTick(tick) - Micros{1}), tick - 1);
    const Micros length = StartOfTick(tick + 1) - StartOfTick(tick);
    EXPECT_GE(length.count(), 54925);
    EXPECT_LE(length.count(), 54926);
  }
}

struct Reading {
  std::int64_t tick;
  float seconds;
};

TEST(ClockTest, ReadingIsTheTickStartInHundredthsAsSinglePrecision) {
  const Reading cases[] = {
      {0, 0.0f},
      {1, 0.05f},
      {2, 0.10f},
      {655442, 36000.47f},   // the tick running at 10:00:00.50
      {1274454, 70000.01f},  // 70000.0078125, the nearest single precision number
      {kLastTickOfDay, 86399.94f},
      {kTicksPerDay, 0.0f},  // the day counter wraps
      {kTicksPerDay + 1, 0.05f},
  };
  for (const Reading& c : cases) EXPECT_EQ(ClockReading(c.tick), c.seconds) << c.tick;
  EXPECT_EQ(ClockReading(1274454), 70000.0078125f);
}

Micros TimeOfDay(int h, int m, int s, int hundredths) {
  return hours(h) + minutes(m) + seconds(s) + milliseconds(10 * hundredths);
}

TEST(ClockTest, ReadClockTrailsTheTimeOfDayByLessThanATick) {
  for (const Micros start : {TimeOfDay(10, 0, 0, 50), TimeOfDay(19, 26, 40, 5),
                             TimeOfDay(0, 0, 0, 0), TimeOfDay(12, 0, 0, 0)}) {
    Machine m(start);
    m.host.SetTimeLimit(seconds(10));
    for (int i = 0; i < 40; ++i) {
      const double reading = m.screen.ReadClock();
      const double now = static_cast<double>((start + m.host.Now()).count()) / 1e6;
      EXPECT_LE(reading, now + 0.005) << i;
      EXPECT_GT(reading, now - 0.055 - 0.01) << i;
      m.screen.Delay(milliseconds(37));
    }
  }
}

TEST(ClockTest, ReadingsWithinATickAreEqualAndGrowByATickAcrossOne) {
  Machine m;
  m.host.SetTimeLimit(seconds(10));
  float before = m.screen.ReadClock();
  for (std::int64_t tick = 1; tick <= 30; ++tick) {
    m.screen.Delay(m.host.TickTime(tick) - m.host.Now());
    const float reading = m.screen.ReadClock();
    EXPECT_EQ(m.screen.ReadClock(), reading);
    EXPECT_EQ(m.host.TicksElapsed(), tick);
    const double step = std::round((static_cast<double>(reading) - before) * 100);
    EXPECT_TRUE(step == 5 || step == 6) << reading << " after " << before;
    before = reading;
  }
}

TEST(ClockTest, ReadingDropsToZeroAtMidnight) {
  Machine m(TimeOfDay(23, 59, 59, 50));
  m.host.SetTimeLimit(seconds(10));
  float previous = m.screen.ReadClock();
  EXPECT_GT(previous, 86399.0f);
  float reading = previous;
  int changes = 0;
  while (reading >= previous) {
    previous = reading;
    reading = m.screen.ReadClock();
    if (reading != previous) ++changes;
  }
  EXPECT_EQ(reading, 0.0f);
  EXPECT_GT(changes, 1);
  // The new day counts on from zero.
  while (m.screen.ReadClock() == 0.0f) {
  }
  EXPECT_EQ(m.screen.ReadClock(), 0.05f);
}

}  // namespace
}  // namespace flonk
