#pragma once
// What the facility needs of the machine. A host only translates: the key queue, the tick,
// text and errors are the facility's.
//
// The facility is a host's one caller, on one thread, one call at a time. Whenever the program
// reads the clock or a key, and before and after each sleep, the facility takes every event
// the host holds (PollEvent until there is none) and then hands over the frame with Show if it
// was drawn on since the last Show; drawing that never reads or sleeps still does so every
// 4 ms. A sleep is WaitUntil between two of those, and a wait for the clock's tick begins with
// TickWaitBegins. Once a Quit is taken the program ends and calls nothing more.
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
  // Time of day at the origin of Elapsed(), in microseconds since midnight; read once by the
  // host and the same at every call, which comes at every reading of the clock.
  virtual Micros StartTimeOfDay() = 0;
  // Steady time since the origin; never goes back and ignores changes of the system clock.
  virtual Micros Elapsed() = 0;
  // The oldest input event not yet taken, if any. Never blocks.
  virtual std::optional<HostEvent> PollEvent() = 0;
  // The frame has been drawn on since the last Show (perhaps back to what it was). `frame` is
  // the facility's own picture, which the program goes on drawing into: it is valid only
  // until Show returns, so a host copies what it needs of it and keeps no reference.
  // When it reaches the display is each host's:
  // - host/sdl: the window presents it at once, or, if it presented less than a display
  //   refresh ago, at the first call after that refresh (a WaitUntil wakes for it); a hidden
  //   or minimised window presents nothing until it is shown again. The display shows what
  //   was presented at its next refresh.
  // - host/web: the page paints it into its canvas at the first WaitUntil that begins a
  //   display frame (16.7 ms) or more after its last paint or sleeps that long, and when the
  //   host goes; the browser shows the canvas at its next frame after that. A frame shown soon
  //   after a paint thus waits up to a display frame longer than in the window: the menu,
  //   which sleeps a hundred times a second, is painted no more often than the display
  //   refreshes.
  // - host/virtual has no display: its Shown() is the frame once Show returns.
  virtual void Show(const Pixels& frame) = 0;
  // Sleep until Elapsed() reaches `deadline` or an input event arrives, whichever is first,
  // keeping the window painted meanwhile (a frame Show left for later is put on the display
  // here). Returns at once if the deadline has passed or an event is waiting.
  virtual void WaitUntil(Micros deadline) = 0;
  // A short tone; silent where there is no sound.
  virtual void Beep() = 0;
  // The program waits for its clock's next tick, as every picture that moves by itself does;
  // the waits for the player (a key, an entry, the menu's pass, a pause) never do. A host that
  // keeps the display awake while the picture moves counts these; the others ignore them.
  virtual void TickWaitBegins() {}
};

}  // namespace flonk
