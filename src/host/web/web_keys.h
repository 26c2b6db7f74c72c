#pragma once
// The browser's keyboard events in the terms every host's keys are given in. A KeyboardEvent
// names the key (`key`: the typed character in the layout in use, or a name such as "ArrowUp")
// and where it sits (`code`: "KeyQ", "AltLeft", ...); there is no separate text event as in
// SDL. Anything on the page that stands in for a keyboard names its keys the same way.
#include <string_view>

#include "host/key_events.h"

namespace flonk {

struct WebKeyEvent {
  KeyAction action = KeyAction::Down;  // Down, Repeat or Up
  std::string_view key;
  std::string_view code;
  bool ctrl = false;
  bool alt = false;
  // AltGr held: what it types is a character (Windows reports it as Ctrl+Alt as well).
  bool altGraph = false;
};

KeyReport WebKeyReport(const WebKeyEvent& event);

}  // namespace flonk
