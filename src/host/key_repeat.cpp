/*
 * Counts the repeats of a held key by keeping the next due time as a distance from when it went
 * down.
 */
#include "host/key_repeat.h"

namespace flonk {

void KeyRepeat::Start(Micros now) {
  since_ = now;
  due_ = kRepeatDelay;
}

std::optional<Micros> KeyRepeat::NextAt() const {
  if (!since_) return std::nullopt;
  return *since_ + due_;
}

int KeyRepeat::Take(Micros at) {
  if (!since_ || at - *since_ < due_) return 0;
  const Micros held = at - *since_;
  // Held 720 ms with 500 due: next is 500 + (2 + 1) * 100 = 800, so three repeats.
  const Micros next =
      kRepeatDelay + ((held - kRepeatDelay) / kRepeatInterval + 1) * kRepeatInterval;
  const auto repeats = static_cast<int>((next - due_) / kRepeatInterval);
  due_ = next;
  return repeats;
}

}  // namespace flonk
