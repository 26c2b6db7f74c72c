#include "screen/clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

#include "case_name.h"
#include "machine.h"

namespace flonk {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::minutes;
using std::chrono::seconds;
using Days = std::chrono::duration<std::int64_t, std::ratio<86400>>;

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

// Reads the clock from `start` on until it drops to zero and counts on from there; gives the
// number of changes of the reading up to and including the drop.
int ChangesUntilTheDropToZero(Micros start) {
  Machine m(start);
  m.host.SetTimeLimit(seconds(10));
  float previous = m.screen.ReadClock();
  EXPECT_GT(previous, 86399.0f);
  float reading = previous;
  int changes = 0;
  while (reading >= previous) {
    previous = reading;
    reading = m.screen.WaitForClockChange(reading);
    ++changes;
  }
  EXPECT_EQ(reading, 0.0f);
  // The new day counts on from zero.
  EXPECT_EQ(m.screen.WaitForClockChange(0.0f), 0.05f);
  return changes;
}

TEST(ClockTest, ReadingDropsToZeroAtMidnight) {
  EXPECT_GT(ChangesUntilTheDropToZero(TimeOfDay(23, 59, 59, 50)), 1);
}

// A long uptime: the start day's midnight lies this far back.
struct Uptime {
  std::string name;
  Micros sinceMidnight;
};

class LongUptimeTest : public testing::TestWithParam<Uptime> {};

// The tick at a time, worked with an intermediate wide enough for any product.
std::int64_t WideTickAt(Micros t) {
  __extension__ using Wide = __int128;
  return static_cast<std::int64_t>(static_cast<Wide>(t.count()) * kTimerHz /
                                   (kTimerDivisor * 1'000'000));
}

TEST_P(LongUptimeTest, TicksStayExact) {
  const Micros at = GetParam().sinceMidnight;
  for (const Micros t : {at - Micros{1}, at, at + milliseconds(54), at + hours(7)}) {
    EXPECT_EQ(TickAt(t), WideTickAt(t)) << t.count();
    const std::int64_t tick = TickAt(t);
    EXPECT_LE(StartOfTick(tick), t);
    EXPECT_GT(StartOfTick(tick + 1), t);
    EXPECT_EQ(TickAt(StartOfTick(tick)), tick);
    EXPECT_EQ(TickAt(StartOfTick(tick) - Micros{1}), tick - 1);
    const Micros length = StartOfTick(tick + 1) - StartOfTick(tick);
    EXPECT_GE(length.count(), 54925);
    EXPECT_LE(length.count(), 54926);
  }
}

TEST_P(LongUptimeTest, ReadingCountsOnAndDropsToZeroWhenTheDayCounterWraps) {
  // The day counter wraps at its own count, which drifts from the calendar's midnight by less
  // than half a tick a day; the first wrap at or after the given uptime.
  const std::int64_t wrap = (TickAt(GetParam().sinceMidnight) / kTicksPerDay + 1) * kTicksPerDay;
  EXPECT_EQ(ChangesUntilTheDropToZero(StartOfTick(wrap) - milliseconds(500)), 10)
      << "each of the last nine ticks of the day, then the wrap";
}

INSTANTIATE_TEST_SUITE_P(
    Uptimes, LongUptimeTest,
    testing::Values(Uptime{"EightyNineDays", Days(89)},
                    // The old arithmetic overflowed its 64-bit product from about here on.
                    Uptime{"EightyNineAndAHalfDays", Days(89) + hours(12)},
                    Uptime{"AYear", Days(365)}, Uptime{"AYearAndANight", Days(366) - hours(1)},
                    Uptime{"HundredYears", Days(36525)},
                    Uptime{"HundredYearsAtNoon", Days(36525) + hours(12)}),
    CaseName<Uptime>);

}  // namespace
}  // namespace flonk
