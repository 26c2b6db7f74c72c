/*
 * A ring: keys start at first_ and wrap past the array's end, so neither Push nor Pop moves them.
 */
#include "screen/key_queue.h"

namespace flonk {

bool KeyQueue::Push(BiosKey key) {
  if (count_ == kCapacity) return false;
  keys_[(first_ + count_) % kCapacity] = key;
  ++count_;
  return true;
}

BiosKey KeyQueue::Pop() {
  const BiosKey key = keys_[first_];
  first_ = (first_ + 1) % kCapacity;
  --count_;
  return key;
}

}  // namespace flonk
