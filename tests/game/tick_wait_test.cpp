/*
 * Runs TickWait and EscPressed on a Machine, whose host counts elapsed ticks and queues key
 * presses. The wait tests compare that count after each wait, so returning early or sleeping
 * through a tick both fail. The Esc tests queue keys first, call EscPressed, then look at what is
 * left.
 */
#include "game/tick_wait.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "case_name.h"
#include "game_fixture.h"
#include "screen/clock.h"

namespace flonk {
namespace {

TEST(TickWaitTest, EachWaitEndsAtTheNextTick) {
  Machine machine;
  for (std::int64_t tick = 1; tick <= 3; ++tick) {
    // The count is cumulative: the n-th wait must leave it at exactly n.
    TickWait(machine.screen);
    EXPECT_EQ(machine.host.TicksElapsed(), tick);
  }
}

// Reading the clock is never a wait, however often a tick it happens.
TEST(TickWaitTest, AThirdClockReadInATickDoesNotTurnAWaitIntoTwoTicks) {
  Machine machine;
  TickWait(machine.screen);
  for (int reads = 0; reads < 3; ++reads) machine.screen.ReadClock();
  EXPECT_EQ(machine.host.TicksElapsed(), 1);
  TickWait(machine.screen);
  EXPECT_EQ(machine.host.TicksElapsed(), 2);
}

TEST(TickWaitTest, TheDropToZeroAtMidnightEndsTheWait) {
  // The day's last tick, so the next one drops the clock to 0. A wait for a larger reading would
  // run on past midnight.
  Machine machine(StartOfTick(kTicksPerDay - 1));
  ASSERT_GT(machine.screen.ReadClock(), 86399);
  TickWait(machine.screen);
  EXPECT_EQ(machine.screen.ReadClock(), 0);
  EXPECT_EQ(machine.host.TicksElapsed(), 1);
}

struct EscCase {
  const char* name;
  BiosKey key;
  bool esc;
};

void PrintTo(const EscCase& c, std::ostream* os) {
  *os << c.name;
}

class EscPressedTest : public testing::TestWithParam<EscCase> {};

TEST_P(EscPressedTest, OnlyTheSingleCharacter27IsEsc) {
  Machine machine;
  Press(machine.host, GetParam().key);
  // Queued behind the key under test: had EscPressed taken two keys, this Enter would be gone.
  Press(machine.host, Key::Enter);
  EXPECT_EQ(EscPressed(machine.screen), GetParam().esc);
  // Exactly one key is taken, Esc or not.
  EXPECT_EQ(machine.screen.ReadKey(), Key::Enter.Text());
}

INSTANTIATE_TEST_SUITE_P(Keys, EscPressedTest,
                         testing::Values(EscCase{"Esc", Key::Esc, true},
                                         EscCase{"Enter", Key::Enter, false},
                                         EscCase{"Letter", {'a', 0}, false},
                                         EscCase{"UpArrow", Key::Up, false},
                                         EscCase{"ExtendedScan27", Key::Extended(27), false}),
                         CaseName<EscCase>);

TEST(EscPressedTest, NoKeyWaitingIsNotEsc) {
  Machine machine;
  EXPECT_FALSE(EscPressed(machine.screen));
}

}  // namespace
}  // namespace flonk
