/*
 * Checks that the key queue gives keys back in the order pushed, holds 15, refuses one more
 * without losing any, and works again after Clear.
 */
#include "screen/key_queue.h"

#include <gtest/gtest.h>

#include <string>

namespace flonk {
namespace {

// Gives distinct keys for i from 0 to 25, 'a' to 'z'; a running count is taken modulo 26 first.
BiosKey Character(int i) {
  return {static_cast<std::uint8_t>('a' + i), 0};
}

TEST(KeyQueueTest, GivesKeysBackOldestFirstAcrossTheWrapOfItsStore) {
  KeyQueue queue;
  int pushed = 0, popped = 0;
  // Several rounds of partial filling and emptying move the start around the store.
  for (int round = 0; round < 4; ++round) {
    // Each round leaves one key more behind. The queue holds at most 3 + 9 = 12, so no push is
    // refused, and four keys remain for the last loop.
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(queue.Push(Character(pushed++ % 26)));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(queue.Pop(), Character(popped++ % 26));
  }
  while (!queue.Empty()) EXPECT_EQ(queue.Pop(), Character(popped++ % 26));
  EXPECT_EQ(popped, pushed);
}

TEST(KeyQueueTest, RefusesAKeyWhenFullAndKeepsWhatItHolds) {
  KeyQueue queue;
  for (int i = 0; i < 15; ++i) ASSERT_TRUE(queue.Push(Character(i)));
  EXPECT_FALSE(queue.Push(Character(20)));
  EXPECT_EQ(queue.Size(), 15u);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(queue.Pop(), Character(i));
  EXPECT_TRUE(queue.Empty());
}

TEST(KeyQueueTest, ClearEmptiesIt) {
  KeyQueue queue;
  queue.Push(Character(0));
  queue.Push(Character(1));
  queue.Clear();
  EXPECT_TRUE(queue.Empty());
  // A push after Clear shows that no old key comes out ahead of the new one.
  ASSERT_TRUE(queue.Push(Character(2)));
  EXPECT_EQ(queue.Pop(), Character(2));
}

}  // namespace
}  // namespace flonk
