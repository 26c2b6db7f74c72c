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

bool KeyRepeat::Take(Micros now) {
  if (!since_ || now - *since_ < due_) return false;
  const Micros held = now - *since_;
  due_ = kRepeatDelay + ((held - kRepeatDelay) / kRepeatInterval + 1) * kRepeatInterval;
  return true;
}

}  // namespace flonk
