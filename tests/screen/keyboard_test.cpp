/*
 * Tests key reading, waiting and program end on a simulated machine whose clock moves only in
 * simulated time. Keys are scheduled on ticks and reach the queue as the program delays, draws or
 * waits; ReadKey then takes them out one by one. Counters of ticks, waits and clock polls show
 * whether a call returned at once, slept or kept polling.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "machine.h"
#include "screen/program_end.h"

namespace flonk {
namespace {

class KeyboardTest : public testing::Test {
 protected:
  KeyboardTest() {
    m.host.SetTimeLimit(std::chrono::seconds(60));
    m.screen.SetScreenMode(13);
  }
  Machine m;
};

TEST_F(KeyboardTest, ReadKeyWithNothingQueuedReturnsAtOnce) {
  EXPECT_EQ(m.screen.ReadKey(), "");
  EXPECT_EQ(m.host.Waits(), 0);
  EXPECT_EQ(m.host.TicksElapsed(), 0);
}

TEST_F(KeyboardTest, ReadKeyGivesOrdinaryAndExtendedKeysInTheOrderTyped) {
  const BiosKey keys[] = {Key::Up, Key::Esc, Key::Character('5'), Key::Down, Key::Enter, Key::F(1)};
  for (const BiosKey key : keys) m.host.PressAtTick(1, key);
  // The keys are due on tick 1, about 55 ms on, so time has to pass before ReadKey can find them.
  m.screen.Delay(std::chrono::milliseconds(100));
  for (const BiosKey key : keys) EXPECT_EQ(m.screen.ReadKey(), key.Text());
  EXPECT_EQ(m.screen.ReadKey(), "");
}

TEST_F(KeyboardTest, FullQueueDropsTheSixteenthKeyWithABeep) {
  m.host.TypeAtTick(1, "abcdefghijklmnop");
  m.screen.Delay(std::chrono::milliseconds(100));
  EXPECT_EQ(m.host.Beeps(), 1);
  std::string read;
  // ReadKey returns an empty string once the queue is empty, which ends the loop.
  for (std::string key = m.screen.ReadKey(); !key.empty(); key = m.screen.ReadKey()) read += key;
  EXPECT_EQ(read, "abcdefghijklmno");
}

TEST_F(KeyboardTest, KeysTypedWhileTheProgramDrawsAreQueued) {
  m.host.TypeAtTick(1, "x");
  // Nothing but drawing for a few ticks: no read of a key or of the clock.
  while (m.host.TicksElapsed() < 3) m.screen.FillBox(0, 0, 9, 9, 4);
  EXPECT_EQ(m.screen.Keys().Size(), 1u);
  EXPECT_EQ(m.screen.ReadKey(), "x");
}

TEST_F(KeyboardTest, WaitForKeyPressIsNotEndedByAKeyAlreadyQueued) {
  m.host.TypeAtTick(0, "a");
  m.host.TypeAtTick(40, "b");  // a couple of seconds later
  m.screen.WaitForKeyPress();
  EXPECT_EQ(m.host.TicksElapsed(), 40);
  // The key that ended the wait is still there, after the older one.
  EXPECT_EQ(m.screen.ReadKey(), "a");
  EXPECT_EQ(m.screen.ReadKey(), "b");
}

TEST_F(KeyboardTest, WaitForKeyPressEndsOnAModifierAlone) {
  // A modifier ends the wait but puts nothing in the queue, so the read afterwards is empty.
  m.host.ModifierAtTick(3);
  m.screen.WaitForKeyPress();
  EXPECT_EQ(m.host.TicksElapsed(), 3);
  EXPECT_EQ(m.screen.ReadKey(), "");
}

TEST_F(KeyboardTest, WaitForKeyPressSleeps) {
  m.host.TypeAtTick(200, "z");  // some eleven seconds
  m.screen.WaitForKeyPress();
  EXPECT_EQ(m.host.TicksElapsed(), 200);
  // Fewer than 30 waits for 200 ticks means that a sleep spans several ticks on average. A loop
  // that kept polling the clock would break the second limit.
  EXPECT_LT(m.host.Waits(), 30);
  EXPECT_LT(m.host.ClockPolls(), 300);
}

TEST_F(KeyboardTest, WaitForKeyPressWaitsForAKeyThatNeverComes) {
  // Ten minutes replace the fixture's 60 seconds, so the wait has to last well beyond the other
  // tests.
  m.host.SetTimeLimit(std::chrono::minutes(10));
  EXPECT_THROW(m.screen.WaitForKeyPress(), VirtualTimeout);
}

TEST_F(KeyboardTest, ClosingTheWindowDuringAWaitEndsNormally) {
  m.host.QuitAtTick(4);
  try {
    m.screen.WaitForKeyPress();
    FAIL() << "the wait went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
}

TEST_F(KeyboardTest, EndProgramEndsAtOnceWithStatusZeroAndShowsNothing) {
  m.host.TypeAtTick(0, "q");
  const Pixels before = m.screen.Screen();
  // The fixture's set-up may have waited already, so the count is compared with this value and not
  // with 0.
  const std::int64_t waits = m.host.Waits();
  try {
    m.screen.EndProgram();
    FAIL() << "the program went on";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.status, 0);
  }
  EXPECT_EQ(m.screen.Screen(), before);
  EXPECT_EQ(m.host.Waits(), waits);
}

}  // namespace
}  // namespace flonk
