#pragma once
// What a user does at the keyboard, said in terms of no platform, and what the game and the
// window are to get from it. Every host's key mapping runs the same table: its test says how
// its own platform reports each stroke, feeds that through the mapping into KeyEvents, and
// compares what comes out with the case.
#include <gtest/gtest.h>

#include <deque>
#include <ostream>
#include <string>
#include <vector>

#include "host/key_events.h"
#include "screen/bios_keys.h"

namespace flonk::key_cases {

// Keys that are known by where they sit rather than by what they type.
enum class Place : std::uint8_t {
  Typing,  // a key that types a character, or would: a letter, a digit, a sign
  Esc,
  Enter,
  KeypadEnter,
  Backspace,
  Tab,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  PageUp,
  PageDown,
  Insert,
  Delete,
  F1,
  F5,
  F9,
  F10,
  F11,
  F12,
  Keypad0,
  Keypad3,
  Keypad5,
  Keypad7,
  Keypad8,
  KeypadPoint,
  LeftAlt,
  RightAlt,
  LeftCtrl,
  LeftShift,
};

// What is held while a key goes down, as the user sees it.
enum Held : unsigned {
  kNone = 0,
  kShift = 1 << 0,
  kCtrl = 1 << 1,
  kAlt = 1 << 2,             // the left Alt
  kRightAlt = 1 << 3,        // the right Alt of a layout without AltGr
  kAltGr = 1 << 4,           // AltGr, as most systems report it
  kAltGrApart = 1 << 5,      // AltGr, where the system tells it from either Alt
  kAltGrAsCtrlAlt = 1 << 6,  // AltGr, as Windows reports it
  kNumLock = 1 << 7,
  kCapsLock = 1 << 8,
};

struct Stroke {
  KeyAction action = KeyAction::Down;  // Down, Repeat or Up
  Place place = Place::Typing;
  unsigned held = kNone;
  // A typing key: the character the layout names it by, and where on a US keyboard it sits
  // when that is another key ('y' for the German z), 0 when the same.
  char32_t own = 0;
  char at = 0;
  // What the key types with what is held, in UTF-8: a typing key's character, the keypad's
  // digits with NumLock; empty for none.
  const char* typed = "";
};

inline Stroke Press(Place place, unsigned held = kNone) {
  return {KeyAction::Down, place, held};
}
inline Stroke Repeat(Place place, unsigned held = kNone) {
  return {KeyAction::Repeat, place, held};
}
inline Stroke Release(Place place) {
  return {KeyAction::Up, place};
}
inline Stroke Type(char32_t own, const char* typed, unsigned held = kNone, char at = 0) {
  return {KeyAction::Down, Place::Typing, held, own, at, typed};
}
inline Stroke Keypad(Place place, unsigned held, const char* typed = "") {
  return {KeyAction::Down, place, held, 0, 0, typed};
}

// What comes out, in order: "down" for a key going down, "key C/S" for a press with its
// character and scan code, and the window's keys by name.
using Outcome = std::vector<std::string>;

inline std::string Pressed(BiosKey key) {
  return "key " + std::to_string(key.character) + "/" + std::to_string(key.scan);
}
inline std::string Pressed(char c) {
  return Pressed(Key::Character(static_cast<std::uint8_t>(c)));
}
inline const std::string kDown = "down";
inline const std::string kFullscreen = "fullscreen";
inline const std::string kScreenshot = "screenshot";
inline const std::string kVolume = "volume";

struct KeyCase {
  const char* name;
  std::vector<Stroke> strokes;
  Outcome expected;
};

inline std::ostream& operator<<(std::ostream& out, const KeyCase& c) {
  return out << c.name;
}

// Collects what KeyEvents gives for one case.
class Seen {
 public:
  std::deque<HostEvent>& Events() { return events_; }
  void Note(const KeyAnswer& answer);
  const Outcome& All() const { return seen_; }

 private:
  std::deque<HostEvent> events_;
  Outcome seen_;
};

inline void Seen::Note(const KeyAnswer& answer) {
  if (answer.window == WindowKey::Fullscreen) seen_.push_back(kFullscreen);
  if (answer.window == WindowKey::Screenshot) seen_.push_back(kScreenshot);
  if (answer.window == WindowKey::Volume) seen_.push_back(kVolume);
  for (const HostEvent& event : events_) {
    seen_.push_back(event.kind == HostEvent::Kind::Key ? Pressed(event.key) : kDown);
  }
  events_.clear();
}

const std::vector<KeyCase>& AllKeyCases();

}  // namespace flonk::key_cases
