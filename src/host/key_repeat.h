#pragma once
// A key held on a source that does not repeat by itself, such as a key drawn on a touch screen,
// repeats as a PC keyboard's did by default: the first repeat half a second after it went
// down, then ten a second. A keyboard repeats by itself and needs none of this. The host
// starts it when such a key goes down, stops it when the key comes up, and at each moment it
// knows the key to be still down asks Take() for the repeats due by then (NextAt() says when
// the next one is).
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
  // The repeats that fell due by `at`, a moment the key is known to have been down, each at
  // most once. A look that comes late gives every repeat it missed: the keyboard's controller
  // sent each at its time into the BIOS's queue, however long the game took to read them.
  int Take(Micros at);

 private:
  std::optional<Micros> since_;  // when the held key went down
  Micros due_{0};                // the next repeat, after since_
};

}  // namespace flonk
