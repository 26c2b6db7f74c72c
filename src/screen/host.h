#pragma once
// What the facility needs of the machine. A host only translates: the key queue, the tick,
// text and errors are the facility's.
#include <chrono>
#include <cstdint>
#include <optional>

#include "screen/bios_keys.h"
#include "screen/frame.h"

namespace flonk {

using Micros = std::chrono::microseconds;

struct HostEvent {
  enum class Kind : std::uint8_t {
    KeyDown,  // any key went down, modifiers included; ends a wait for a key press
    Key,      // a key press as the PC BIOS gives it
    Quit,     // the user closed the window or the process was asked to stop
  };
  Kind kind = Kind::KeyDown;
  BiosKey key{};  // Key: the press
};

class Host {
 public:
  virtual ~Host() = default;
  // Time of day at the origin of Elapsed(), in microseconds since midnight.
  virtual Micros StartTimeOfDay() = 0;
  // Steady time since the origin; never goes back and ignores changes of the system clock.
  virtual Micros Elapsed() = 0;
  // The oldest input event not yet taken, if any. Never blocks.
  virtual std::optional<HostEvent> PollEvent() = 0;
  // The frame has changed: show it no later than the next display refresh.
  virtual void Show(const Pixels& frame) = 0;
  // Sleep until Elapsed() reaches `deadline` or an input event arrives, whichever is first,
  // keeping the window painted meanwhile. Returns at once if the deadline has passed.
  virtual void WaitUntil(Micros deadline) = 0;
  // A short tone; silent where there is no sound.
  virtual void Beep() = 0;
  // The program waits for its clock's next tick, as every picture that moves by itself does;
  // the waits for the player (a key, an entry, the menu's pass, a pause) never do. A host that
  // keeps the display awake while the picture moves counts these; the others ignore them.
  virtual void TickWaitBegins() {}
};

}  // namespace flonk
