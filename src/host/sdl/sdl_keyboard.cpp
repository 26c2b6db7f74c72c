#include "host/sdl/sdl_keyboard.h"

#include "host/sdl/sdl_keys.h"

namespace flonk {

SdlKeyboard::WindowKey SdlKeyboard::KeyDown(const KeySym& sym, bool repeat,
                                            std::deque<HostEvent>& events) {
  const auto scan = static_cast<SDL_Scancode>(sym.scancode);
  textKey_ = sym.key;
  textMod_ = sym.mod;
  if (IsFullscreenToggle(scan, sym.mod)) {
    altDownHeld_ = false;  // that Alt went down for the window, not for the game
    return repeat ? WindowKey::None : WindowKey::Fullscreen;
  }
  // Alt alone still ends a wait for a key, but only once it is clear that no Enter follows;
  // Alt held down, repeating, is still the same one key.
  if (IsAltKey(scan)) {
    altDownHeld_ = true;
    return WindowKey::None;
  }
  // F12 belongs to the window too: it saves what the window shows.
  if (scan == SDL_SCANCODE_F12) return repeat ? WindowKey::None : WindowKey::Screenshot;
  DeliverHeldAltDown(events);
  events.push_back({HostEvent::Kind::KeyDown});
  if (const auto press = BiosKeyFor(sym.key, scan, sym.mod)) {
    events.push_back({HostEvent::Kind::Key, *press});
  }
  return WindowKey::None;
}

void SdlKeyboard::KeyUp(std::deque<HostEvent>& events) {
  DeliverHeldAltDown(events);
}

void SdlKeyboard::DeliverHeldAltDown(std::deque<HostEvent>& events) {
  if (!altDownHeld_) return;
  altDownHeld_ = false;
  events.push_back({HostEvent::Kind::KeyDown});
}

void SdlKeyboard::Text(const char* utf8, std::deque<HostEvent>& events) {
  if (IgnoresText(textMod_, textKey_, utf8)) return;
  for (const char c : TypedCharacters(utf8)) {
    events.push_back({HostEvent::Kind::Key, Key::Character(static_cast<std::uint8_t>(c))});
  }
}

}  // namespace flonk
