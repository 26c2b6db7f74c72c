#pragma once
// Key presses not yet read, oldest first, with the 15 places of the PC BIOS buffer.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "screen/bios_keys.h"

namespace flonk {

class KeyQueue {
 public:
  static constexpr std::size_t kCapacity = 15;

  // False, and nothing stored, when the queue is full.
  bool Push(BiosKey key);
  // The oldest key; only when not Empty().
  BiosKey Pop();
  void Clear() { count_ = 0; }
  bool Empty() const { return count_ == 0; }
  std::size_t Size() const { return count_; }

 private:
  std::array<BiosKey, kCapacity> keys_{};
  std::size_t first_ = 0;
  std::size_t count_ = 0;
};

}  // namespace flonk
