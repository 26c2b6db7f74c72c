#include "host/key_repeat.h"

#include <gtest/gtest.h>

#include <optional>

namespace flonk {
namespace {

Micros At(double ms) {
  return Micros{static_cast<Micros::rep>(ms * 1000)};
}

// A key held from 0 ms, looked at at each moment in turn.
struct Look {
  const char* name;
  double at;         // ms after the key went down
  int repeats;       // the repeats due by then, not given before
  double nextAfter;  // when the next one is due, after the look
};

TEST(KeyRepeatTest, AHeldKeyRepeatsAfterHalfASecondThenTenTimesASecond) {
  const Look looks[] = {
      {"just pressed", 0, 0, 500},
      {"a moment before the first repeat", 499.9, 0, 500},
      {"at the first repeat", 500, 1, 600},
      {"between the first and the second", 550, 0, 600},
      {"at the second", 600, 1, 700},
      {"after a second and more", 1234, 6, 1300},
      // A look that comes late, a page held up by other work, still gives each repeat once.
      {"late by most of a second", 2050, 8, 2100},
      {"just after", 2051, 0, 2100},
  };
  KeyRepeat repeat;
  repeat.Start(At(0));
  for (const Look& look : looks) {
    SCOPED_TRACE(look.name);
    EXPECT_EQ(repeat.Take(At(look.at)), look.repeats);
    EXPECT_EQ(repeat.NextAt(), At(look.nextAfter));
  }
}

TEST(KeyRepeatTest, NothingRepeatsOnceTheKeyIsUpOrBeforeOneIsDown) {
  KeyRepeat repeat;
  EXPECT_FALSE(repeat.Held());
  EXPECT_EQ(repeat.NextAt(), std::nullopt);
  EXPECT_EQ(repeat.Take(At(10'000)), 0);
  repeat.Start(At(0));
  ASSERT_EQ(repeat.Take(At(500)), 1);
  repeat.Stop();
  EXPECT_FALSE(repeat.Held());
  EXPECT_EQ(repeat.NextAt(), std::nullopt);
  EXPECT_EQ(repeat.Take(At(600)), 0);
}

TEST(KeyRepeatTest, AKeyPressedWhileAnotherRepeatsStartsItsOwnDelay) {
  KeyRepeat repeat;
  repeat.Start(At(0));
  ASSERT_EQ(repeat.Take(At(700)), 3);
  repeat.Start(At(750));
  EXPECT_EQ(repeat.Take(At(800)), 0);
  EXPECT_EQ(repeat.NextAt(), At(1250));
}

}  // namespace
}  // namespace flonk
