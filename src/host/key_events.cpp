#include "host/key_events.h"

#include "screen/cp437.h"

namespace flonk {

namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the text is the key's own character in either case, as it types without AltGr.
bool IsOwnCharacter(char own, std::string_view utf8) {
  return own != 0 && utf8.size() == 1 && Lower(utf8[0]) == Lower(own);
}

// Whether what the key gives with these modifiers is typed: with Ctrl the press came from the
// key itself, with a plain Alt it was not typing.
bool Typing(const KeyModifiers& held, char own, std::string_view utf8) {
  if (held.altGraph) return true;
  // Layouts without AltGr make the right Alt a plain Alt, and the key still gives its letter.
  if (held.altMaybeGraph) return !IsOwnCharacter(own, utf8);
  return !held.ctrl && !held.alt;
}

// Ctrl+A to Ctrl+Z by the letter the layout puts on the key, Shift or not.
std::optional<BiosKey> CtrlLetter(const KeyModifiers& held, char own) {
  const char letter = Lower(own);
  if (!held.ctrl || held.alt || held.altGraph || letter < 'a' || letter > 'z') return std::nullopt;
  return Key::Ctrl(letter);
}

}  // namespace

KeyAnswer KeyEvents::Take(const KeyReport& key, std::deque<HostEvent>& events) {
  switch (key.action) {
    case KeyAction::Down:
    case KeyAction::Repeat:
      return Down(key, events);
    case KeyAction::Up:
      DeliverHeldAltDown(events);
      return {};
    case KeyAction::Text:
      return {WindowKey::None, Type(key.text, events)};
  }
  return {};
}

KeyAnswer KeyEvents::Down(const KeyReport& key, std::deque<HostEvent>& events) {
  const bool afresh = key.action == KeyAction::Down;
  textOwn_ = key.own;
  textHeld_ = key.held;
  if (key.press == Key::Enter && key.held.alt && !key.held.altGraph) {
    altDownHeld_ = false;  // that Alt went down for the window, not for the game
    return {afresh ? WindowKey::Fullscreen : WindowKey::None, true};
  }
  // Alt alone still ends a wait for a key, but only once it is clear that no Enter follows;
  // Alt held down, repeating, is still the same one key.
  if (key.altKey) {
    altDownHeld_ = true;
    return {WindowKey::None, true};
  }
  // F12 belongs to the window too: it saves what the window shows.
  if (key.press == Key::F(12)) return {afresh ? WindowKey::Screenshot : WindowKey::None, false};
  // F9 turns the beep down. The game does nothing with it but end a wait for any key, and no
  // browser keeps it for itself (in Firefox on Windows it opens the reader view, which a page
  // that takes the key keeps shut).
  if (key.press == Key::F(9)) return {afresh ? WindowKey::Volume : WindowKey::None, true};
  DeliverHeldAltDown(events);
  events.push_back({HostEvent::Kind::KeyDown});
  const std::optional<BiosKey> press = key.press ? key.press : CtrlLetter(key.held, key.own);
  if (press) events.push_back({HostEvent::Kind::Key, *press});
  const bool typed = Type(key.text, events);
  return {WindowKey::None, press || typed};
}

bool KeyEvents::Type(std::string_view utf8, std::deque<HostEvent>& events) const {
  if (utf8.empty() || !Typing(textHeld_, textOwn_, utf8)) return false;
  bool typed = false;
  // Characters the code page lacks and control characters (those come from the keys) are left
  // out.
  for (const char c : Cp437FromUtf8(utf8)) {
    const auto code = static_cast<std::uint8_t>(c);
    if (code < 0x20 || code == 0x7F) continue;
    events.push_back({HostEvent::Kind::Key, Key::Character(code)});
    typed = true;
  }
  return typed;
}

void KeyEvents::DeliverHeldAltDown(std::deque<HostEvent>& events) {
  if (!altDownHeld_) return;
  altDownHeld_ = false;
  events.push_back({HostEvent::Kind::KeyDown});
}

}  // namespace flonk
