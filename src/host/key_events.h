#pragma once
// Keys as the PC BIOS reported them, made from what any platform says about its keys. A host
// puts each of its key events into a KeyReport, in terms every platform has, and hands it to
// KeyEvents, which gives the events for the facility's queue and tells which keys are the
// window's own. The little it remembers between reports lives here: an Alt that may yet
// start Alt+Enter, and the last key that went down, whose text may come after it.
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>

#include "screen/bios_keys.h"
#include "screen/host.h"

namespace flonk {

enum class KeyAction : std::uint8_t {
  Down,    // a key went down
  Repeat,  // a key held down repeats
  Up,      // a key came up
  Text,    // text typed by the key that went down last, where the platform tells it apart
};

// The modifiers held as the key went down.
struct KeyModifiers {
  bool ctrl = false;
  bool alt = false;  // either Alt
  // AltGr, known to be AltGr: the key types, whatever Ctrl or Alt are said to be held with it.
  bool altGraph = false;
  // A right Alt that the layout may have made AltGr: a plain Alt if the key types its own
  // character.
  bool altMaybeGraph = false;
};

struct KeyReport {
  KeyAction action = KeyAction::Down;
  // The press the key gives by itself, whatever the modifiers: Esc, Enter, Backspace, Tab, the
  // arrows and the keys above them, F1 to F10; and F12, which is the window's (F9 too).
  std::optional<BiosKey> press;
  bool altKey = false;    // either Alt key itself, AltGr's too
  char own = 0;           // the ASCII character the layout names the key by; 0 for none
  std::string_view text;  // what the key typed, in UTF-8
  KeyModifiers held;
};

// What a key going down asks of the window; the game never sees those keys.
enum class WindowKey : std::uint8_t {
  None,        // the key, if anything, is the game's
  Fullscreen,  // Alt+Enter pressed afresh switches fullscreen
  Screenshot,  // F12 pressed afresh saves what the window shows
  Volume,      // F9 pressed afresh turns the beep down a step, from off to the loudest again
};

struct KeyAnswer {
  WindowKey window = WindowKey::None;
  // The game took a press or an Alt from the key, or it was Alt+Enter: the platform is not to
  // act on it as well.
  bool taken = false;
  bool operator==(const KeyAnswer&) const = default;
};

class KeyEvents {
 public:
  KeyAnswer Take(const KeyReport& key, std::deque<HostEvent>& events);

 private:
  KeyAnswer Down(const KeyReport& key, std::deque<HostEvent>& events);
  bool Type(std::string_view utf8, std::deque<HostEvent>& events) const;
  void DeliverHeldAltDown(std::deque<HostEvent>& events);

  // An Alt key went down and the next key is still to show whether it starts Alt+Enter.
  bool altDownHeld_ = false;
  // The last key that went down: the text that comes after it is its own.
  char textOwn_ = 0;
  KeyModifiers textHeld_;
};

}  // namespace flonk
