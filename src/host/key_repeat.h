#pragma once
// A key held on a source that does not repeat by itself, such as a key drawn on a touch screen,
// repeats as a PC keyboard's did by default: the first repeat half a second after it went
// down, then ten a second. A keyboard repeats by itself and needs none of this. The host
// starts it when such a key goes down, stops it when the key comes up, wakes at NextAt() and
// asks Take() whether a repeat is due.
#include <optional>

#include "screen/host.h"

namespace flonk {

inline constexpr Micros kRepeatDelay{500'000};
inline constexpr Micros kRepeatInterval{100'000};

class KeyRepeat {
 public:
  // A key went down at `now`; it repeats in place of any key held before it.
  void Start(Micros now);
  // The key that repeats came up.
  void Stop() { since_.reset(); }
  bool Held() const { return since_.has_value(); }
  // When the next repeat is due; none while no key is held.
  std::optional<Micros> NextAt() const;
  // Whether a repeat is due at `now`. A check that comes late gives one repeat, not every one
  // it missed, as a keyboard's controller never sent a burst to catch up.
  bool Take(Micros now);

 private:
  std::optional<Micros> since_;  // when the held key went down
  Micros due_{0};                // the next repeat, after since_
};

}  // namespace flonk
