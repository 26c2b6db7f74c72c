#include "screen/key_queue.h"

namespace flonk {

std::string BiosKey::Text() const {
  if (character != 0) return std::string(1, static_cast<char>(character));
  return std::string{'\0', static_cast<char>(scan)};
}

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
