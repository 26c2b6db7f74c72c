#pragma once
// The browser's keyboard events read as the PC BIOS reported keys. A KeyboardEvent names the
// key (`key`: the typed character in the layout in use, or a name such as "ArrowUp") and where
// it sits (`code`: "KeyQ", "AltLeft", ...); there is no separate text event as in SDL.
#include <optional>
#include <string>
#include <string_view>

#include "screen/bios_keys.h"

namespace flonk {

struct WebKeyEvent {
  std::string_view key;
  std::string_view code;
  bool ctrl = false;
  bool alt = false;
  // AltGr held: what it types is a character (Windows reports it as Ctrl+Alt as well).
  bool altGraph = false;
};

// What one key going down gives the game.
struct WebKeyPress {
  bool fullscreenToggle = false;  // Alt+Enter: for the page, never the game
  bool altKey = false;            // either Alt alone: ends a wait only if no Enter follows
  std::optional<BiosKey> press;   // a control or extended key, or Ctrl+letter
  std::string typed;              // typed characters in code page 437, one press each
  // Whether the event is the game's, so that the browser does not act on it as well.
  bool Taken() const { return fullscreenToggle || altKey || press || !typed.empty(); }
  bool operator==(const WebKeyPress&) const = default;
};

WebKeyPress TranslateWebKey(const WebKeyEvent& event);

}  // namespace flonk
