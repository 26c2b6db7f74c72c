// The facility's waits must sleep instead of spinning and keep the screen and the keyboard
// serviced meanwhile; its reads must never sleep.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "case_name.h"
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

  // Waits from a reading taken just now, so it ends at the next change of the clock.
  void WaitForNextTick() { m.screen.WaitForClockChange(m.screen.ReadClock()); }

  // One pass of a key loop such as the menu's: the key it read, empty for none.
  std::string KeyLoopPass() {
    // The pause comes before the read, so a key that arrives during the pause is returned by the
    // same pass.
    m.screen.PaceKeyLoop();
    return m.screen.ReadKey();
  }

  Machine m;
};

TEST_F(PacingTest, TickWaitSleepsUntilTheNextTick) {
  // Lines the test up with the start of a tick, so that the counters below cover whole ticks.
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

TEST_F(PacingTest, WaitFromAnOldReadingEndsAtOnce) {
  const float old = m.screen.ReadClock();
  // Longer than a tick of about 55 ms, so the clock has moved on from the old reading.
  m.screen.Delay(milliseconds(60));
  const std::int64_t waits = m.host.Waits();
  EXPECT_EQ(m.screen.WaitForClockChange(old), m.screen.ReadClock());
  EXPECT_EQ(m.host.Waits(), waits);
}

TEST_F(PacingTest, ClockReadsNeverSleep) {
  const std::int64_t tick = m.host.TicksElapsed();
  for (int i = 0; i < 100; ++i) {
    // Fresh drawing before each read gives the read something to show, and even that must not
    // sleep.
    m.screen.FillBox(0, 0, 9, 9, static_cast<float>(i % 16));
    m.screen.ReadClock();
  }
  for (int i = 0; i < 100; ++i) m.screen.ReadClock();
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
  // Nothing reads a key until both waits are over, so the waits themselves must collect it into
  // the queue.
  WaitForNextTick();
  WaitForNextTick();
  EXPECT_EQ(m.screen.Keys().Size(), 1u);
  EXPECT_EQ(m.screen.ReadKey(), "k");
}

TEST_F(PacingTest, KeyReadsNeverSleep) {
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(m.screen.ReadKey(), "");
  EXPECT_EQ(m.host.Waits(), 0);
  EXPECT_EQ(m.host.TicksElapsed(), 0);
}

TEST_F(PacingTest, KeyLoopMakesAboutAHundredPassesASecond) {
  int passes = 0;
  while (m.host.Now() < std::chrono::seconds(1)) {
    EXPECT_EQ(KeyLoopPass(), "");
    ++passes;
  }
  // About 100 passes in a second mean a pause of about 10 ms each.
  EXPECT_GE(passes, 95);
  EXPECT_LE(passes, 105);
  EXPECT_LT(m.host.ClockPolls(), 20 * passes);
}

TEST_F(PacingTest, KeyTypedDuringAKeyLoopPassComesWithoutDelay) {
  m.host.PressAtTick(5, Key::Esc);
  std::string key;
  while (key.empty()) key = KeyLoopPass();
  EXPECT_EQ(key, Key::Esc.Text());
  // The key has to cut the pause short: one that ran its full 10 ms or so could bring the key
  // later than this.
  EXPECT_LE(m.host.Now() - m.host.TickTime(5), milliseconds(1));
}

TEST_F(PacingTest, KeyLoopDoesNotPauseWhileKeysAreWaiting) {
  m.host.TypeAtTick(1, "abc");
  // Runs past tick 1, so all three keys are queued before the waits are counted.
  m.screen.Delay(milliseconds(60));
  const std::int64_t waits = m.host.Waits();
  EXPECT_EQ(KeyLoopPass(), "a");
  EXPECT_EQ(KeyLoopPass(), "b");
  EXPECT_EQ(KeyLoopPass(), "c");
  EXPECT_EQ(m.host.Waits(), waits);
}

// Only the waits of a picture that moves by itself tell the host so: the waits for the player
// let a phone dim its screen, even though something blinks meanwhile.
struct WaitCase {
  const char* name;
  std::function<void(Machine&)> wait;
  std::int64_t tickWaits;
};

const WaitCase kWaitCases[] = {
    {"three tick waits",
     [](Machine& m) {
       for (int i = 0; i < 3; ++i) m.screen.WaitForClockChange(m.screen.ReadClock());
     },
     3},
    {"a pause", [](Machine& m) { m.screen.Delay(milliseconds(500)); }, 0},
    {"a wait for a key",
     [](Machine& m) {
       m.host.PressAtTick(20, Key::Esc);
       m.screen.WaitForKeyPress();
     },
     0},
    {"key loop passes",
     [](Machine& m) {
       for (int i = 0; i < 100; ++i) m.screen.PaceKeyLoop();
     },
     0},
    {"an entry with its blinking mark",
     [](Machine& m) {
       m.host.TypeAtTick(40, "5");
       m.host.PressAtTick(41, Key::Enter);
       m.screen.InputNumber("?");
     },
     0},
};

class TickWaitTest : public testing::TestWithParam<WaitCase> {};

TEST_P(TickWaitTest, HostIsToldOfEachTickWaitAlone) {
  Machine m;
  m.host.SetTimeLimit(std::chrono::seconds(30));
  m.screen.SetScreenMode(13);
  GetParam().wait(m);
  EXPECT_EQ(m.host.TickWaits(), GetParam().tickWaits);
}

INSTANTIATE_TEST_SUITE_P(Table, TickWaitTest, testing::ValuesIn(kWaitCases), CaseName<WaitCase>);

}  // namespace
}  // namespace flonk
