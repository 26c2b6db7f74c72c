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
  bool repeats;      // a repeat is due then
  double nextAfter;  // when the next one is due, after the look
};

TEST(KeyRepeatTest, AHeldKeyRepeatsAfterHalfASecondThenTenTimesASecond) {
  const Look looks[] = {
      {"just pressed", 0, false, 500},
      {"a moment before the first repeat", 499.9, false, 500},
      {"at the first repeat", 500, true, 600},
      {"between the first and the second", 550, false, 600},
      {"at the second", 600, true, 700},
      {"after a second and more", 1234, true, 1300},
      // A look that comes late skips the repeats it missed instead of bunching them.
      {"late by most of a second", 2050, true, 2100},
      {"just after", 2051, false, 2100},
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
  EXPECT_FALSE(repeat.Take(At(10'000)));
  repeat.Start(At(0));
  ASSERT_TRUE(repeat.Take(At(500)));
  repeat.Stop();
  EXPECT_FALSE(repeat.Held());
  EXPECT_EQ(repeat.NextAt(), std::nullopt);
  EXPECT_FALSE(repeat.Take(At(600)));
}

TEST(KeyRepeatTest, AKeyPressedWhileAnotherRepeatsStartsItsOwnDelay) {
  KeyRepeat repeat;
  repeat.Start(At(0));
  ASSERT_TRUE(repeat.Take(At(700)));
  repeat.Start(At(750));
  EXPECT_FALSE(repeat.Take(At(800)));
  EXPECT_EQ(repeat.NextAt(), At(1250));
}

}  // namespace
}  // namespace flonk
