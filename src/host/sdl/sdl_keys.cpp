#include "host/sdl/sdl_keys.h"

#include <string_view>

#include "screen/cp437.h"

namespace flonk {

namespace {

struct KeyEntry {
  SDL_Scancode scan;
  BiosKey key;
};

// Keys that give their press whatever the modifiers.
constexpr KeyEntry kKeys[] = {
    {SDL_SCANCODE_ESCAPE, Key::Esc},        {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_KP_ENTER, Key::Enter},    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_TAB, Key::Tab},           {SDL_SCANCODE_UP, Key::Up},
    {SDL_SCANCODE_DOWN, Key::Down},         {SDL_SCANCODE_LEFT, Key::Left},
    {SDL_SCANCODE_RIGHT, Key::Right},       {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},           {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown}, {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_DELETE, Key::Delete},     {SDL_SCANCODE_F1, Key::F(1)},
    {SDL_SCANCODE_F2, Key::F(2)},           {SDL_SCANCODE_F3, Key::F(3)},
    {SDL_SCANCODE_F4, Key::F(4)},           {SDL_SCANCODE_F5, Key::F(5)},
    {SDL_SCANCODE_F6, Key::F(6)},           {SDL_SCANCODE_F7, Key::F(7)},
    {SDL_SCANCODE_F8, Key::F(8)},           {SDL_SCANCODE_F9, Key::F(9)},
    {SDL_SCANCODE_F10, Key::F(10)},
};

// The keypad with NumLock off; with NumLock on its digits come as typed text.
constexpr KeyEntry kKeypadKeys[] = {
    {SDL_SCANCODE_KP_8, Key::Up},     {SDL_SCANCODE_KP_2, Key::Down},
    {SDL_SCANCODE_KP_4, Key::Left},   {SDL_SCANCODE_KP_6, Key::Right},
    {SDL_SCANCODE_KP_7, Key::Home},   {SDL_SCANCODE_KP_1, Key::End},
    {SDL_SCANCODE_KP_9, Key::PageUp}, {SDL_SCANCODE_KP_3, Key::PageDown},
    {SDL_SCANCODE_KP_0, Key::Insert}, {SDL_SCANCODE_KP_PERIOD, Key::Delete},
};

template <std::size_t N>
std::optional<BiosKey> Find(const KeyEntry (&table)[N], SDL_Scancode scan) {
  for (const KeyEntry& entry : table) {
    if (entry.scan == scan) return entry.key;
  }
  return std::nullopt;
}

// Whether the text is the key's own character in either case, as it types without AltGr.
bool IsOwnCharacter(SDL_Keycode key, std::string_view utf8) {
  if (utf8.size() != 1 || key <= 0 || key >= 0x80) return false;
  const auto lower = [](int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return lower(static_cast<unsigned char>(utf8[0])) == lower(key);
}

}  // namespace

std::optional<BiosKey> BiosKeyFor(SDL_Keycode key, SDL_Scancode scan, Uint16 mod) {
  if (const auto found = Find(kKeys, scan)) return found;
  if ((mod & KMOD_NUM) == 0) {
    if (const auto found = Find(kKeypadKeys, scan)) return found;
  }
  // Ctrl+A to Ctrl+Z by the letter the layout puts on the key.
  const bool ctrl = (mod & KMOD_CTRL) != 0 && (mod & KMOD_ALT) == 0;
  if (ctrl && key >= SDLK_a && key <= SDLK_z) {
    return Key::Ctrl(static_cast<char>('a' + (key - SDLK_a)));
  }
  return std::nullopt;
}

bool IsFullscreenToggle(SDL_Scancode scan, Uint16 mod) {
  return (scan == SDL_SCANCODE_RETURN || scan == SDL_SCANCODE_KP_ENTER) && (mod & KMOD_ALT) != 0;
}

bool IsAltKey(SDL_Scancode scan) {
  return scan == SDL_SCANCODE_LALT || scan == SDL_SCANCODE_RALT;
}

bool IgnoresText(Uint16 mod, SDL_Keycode key, std::string_view utf8) {
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  if ((mod & KMOD_MODE) != 0) return false;
  // Layouts without AltGr make the right Alt a plain Alt, and SDL still sends the key's letter.
  if ((mod & KMOD_RALT) != 0) return !ctrl && IsOwnCharacter(key, utf8);
  return ctrl || (mod & KMOD_LALT) != 0;
}

std::string TypedCharacters(const char* utf8) {
  std::string typed;
  for (const char c : Cp437FromUtf8(utf8)) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x20 && code != 0x7F) typed += c;
  }
  return typed;
}

}  // namespace flonk
