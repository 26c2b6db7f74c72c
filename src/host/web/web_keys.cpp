#include "host/web/web_keys.h"

#include "screen/cp437.h"

namespace flonk {

namespace {

struct NamedKey {
  std::string_view name;
  BiosKey key;
};

// Keys that give their press whatever the modifiers, by the browser's key names. The keypad
// with NumLock off names its keys like these ("ArrowUp", "Insert", ...); with NumLock on it
// types digits.
constexpr NamedKey kNamedKeys[] = {
    {"Escape", Key::Esc},     {"Enter", Key::Enter},      {"Backspace", Key::Backspace},
    {"Tab", Key::Tab},        {"ArrowUp", Key::Up},       {"ArrowDown", Key::Down},
    {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"Home", Key::Home},
    {"End", Key::End},        {"PageUp", Key::PageUp},    {"PageDown", Key::PageDown},
    {"Insert", Key::Insert},  {"Delete", Key::Delete},    {"F1", Key::F(1)},
    {"F2", Key::F(2)},        {"F3", Key::F(3)},          {"F4", Key::F(4)},
    {"F5", Key::F(5)},        {"F6", Key::F(6)},          {"F7", Key::F(7)},
    {"F8", Key::F(8)},        {"F9", Key::F(9)},          {"F10", Key::F(10)},
};

std::optional<BiosKey> Named(std::string_view name) {
  for (const NamedKey& entry : kNamedKeys) {
    if (entry.name == name) return entry.key;
  }
  return std::nullopt;
}

// A key's value is a character when it is one code point; names are longer words.
bool IsOneCharacter(std::string_view utf8) {
  if (utf8.empty()) return false;
  const auto lead = static_cast<unsigned char>(utf8[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  return utf8.size() == length;
}

}  // namespace

WebKeyPress TranslateWebKey(const WebKeyEvent& event) {
  WebKeyPress result;
  if (event.key == "Enter" && event.alt && !event.altGraph) {
    result.fullscreenToggle = true;
    return result;
  }
  if (event.code == "AltLeft" || event.code == "AltRight") {
    result.altKey = true;
    return result;
  }
  result.press = Named(event.key);
  if (result.press || !IsOneCharacter(event.key)) return result;

  const bool ctrl = event.ctrl && !event.altGraph;
  const bool alt = event.alt && !event.altGraph;
  if (ctrl && !alt) {
    // Ctrl+A to Ctrl+Z by the letter the layout puts on the key, Shift or not.
    const char c = event.key.size() == 1 ? event.key[0] : '\0';
    const char letter = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (letter >= 'a' && letter <= 'z') result.press = Key::Ctrl(letter);
    return result;
  }
  if (ctrl || alt) return result;  // with the plain Alt the key was not typing
  for (const char c : Cp437FromUtf8(event.key)) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x20 && code != 0x7F) result.typed += c;
  }
  return result;
}

}  // namespace flonk
