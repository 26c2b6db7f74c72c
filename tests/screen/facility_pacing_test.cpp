// Waiting loops of the program, the tick wait and key polling, must sleep instead of spinning,
// and must keep the screen and the keyboard serviced meanwhile.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "machine.h"

namespace flonk {
namespace {

using std::chrono::milliseconds;

class PacingTest : public testing::Test {
 protected:
  PacingTest() {
    m.host.SetTimeLimit(std::chrono::seconds(30));
    m.screen.SetScreenMode(13);
  }

  // The program's own tick wait.
  void WaitForNextTick() {
    const float t = m.screen.ReadClock();
    while (m.screen.ReadClock() == t) {
    }
  }

  Machine m;
};

TEST_F(PacingTest, TickWaitSleepsUntilTheNextTick) {
  WaitForNextTick();
  const std::int64_t polls = m.host.ClockPolls(), waits = m.host.Waits();
  const std::int64_t ticks = m.host.TicksElapsed();
  constexpr int kTicks = 20;
  for (int i = 0; i < kTicks; ++i) {
    WaitForNextTick();
    EXPECT_EQ(m.host.TicksElapsed(), ticks + i + 1);
  }
  // A spinning loop would read the clock tens of thousands of times a tick.
  EXPECT_LT(m.host.ClockPolls() - polls, 20 * kTicks);
  EXPECT_LE(m.host.Waits() - waits, 2 * kTicks);
}

TEST_F(PacingTest, ClockReadsBetweenDrawingsDoNotSleep) {
  const std::int64_t tick = m.host.TicksElapsed();
  for (int i = 0; i < 100; ++i) {
    m.screen.FillBox(0, 0, 9, 9, static_cast<float>(i % 16));
    m.screen.ReadClock();
  }
  EXPECT_EQ(m.host.Waits(), 0);
  EXPECT_EQ(m.host.TicksElapsed(), tick);
}

TEST_F(PacingTest, DrawingIsShownByTheNextClockOrKeyRead) {
  m.screen.FillBox(10, 10, 20, 20, 14);
  m.screen.ReadClock();
  EXPECT_EQ(m.host.Shown(), m.screen.Screen());
  m.screen.FillBox(30, 10, 40, 20, 4);
  m.screen.ReadKey();
  EXPECT_EQ(m.host.Shown(), m.screen.Screen());
}

TEST_F(PacingTest, KeysTypedDuringATickWaitAreQueued) {
  m.host.TypeAtTick(1, "k");
  WaitForNextTick();
  WaitForNextTick();
  EXPECT_EQ(m.screen.Keys().Size(), 1u);
  EXPECT_EQ(m.screen.ReadKey(), "k");
}

TEST_F(PacingTest, KeyPollingInATightLoopSleeps) {
  int reads = 0;
  while (m.host.Now() < std::chrono::seconds(1)) {
    EXPECT_EQ(m.screen.ReadKey(), "");
    ++reads;
  }
  // About one read each 10 ms of the loop.
  EXPECT_LE(reads, 105);
  EXPECT_LT(m.host.ClockPolls(), 20 * reads);
}

TEST_F(PacingTest, KeyTypedDuringKeyPollingComesWithoutDelay) {
  m.host.PressAtTick(5, Key::Esc);
  std::string key;
  while (key.empty()) key = m.screen.ReadKey();
  EXPECT_EQ(key, Key::Esc.Text());
  EXPECT_LE(m.host.Now() - m.host.TickTime(5), milliseconds(10));
}

TEST_F(PacingTest, KeyReadOncePerTickDoesNotSleep) {
  for (int i = 0; i < 10; ++i) {
    WaitForNextTick();
    const std::int64_t waits = m.host.Waits();
    EXPECT_EQ(m.screen.ReadKey(), "");
    EXPECT_EQ(m.host.Waits(), waits);
  }
}

}  // namespace
}  // namespace flonk
