#include "host/sdl/sdl_keys.h"

#include <string_view>

#include "screen/cp437.h"

namespace flonk {

namespace {

struct KeyEntry {
  SDL_Scancode scan;
  BiosKey key;
};

constexpr BiosKey Character(std::uint8_t code) {
  return {code, 0};
}
constexpr BiosKey Extended(std::uint8_t scan) {
  return {0, scan};
}

constexpr BiosKey kUp = Extended(72), kDown = Extended(80), kLeft = Extended(75),
                  kRight = Extended(77), kHome = Extended(71), kEnd = Extended(79),
                  kPageUp = Extended(73), kPageDown = Extended(81), kInsert = Extended(82),
                  kDelete = Extended(83);

// Keys that give their press whatever the modifiers.
constexpr KeyEntry kKeys[] = {
    {SDL_SCANCODE_ESCAPE, Character(27)},
    {SDL_SCANCODE_RETURN, Character(13)},
    {SDL_SCANCODE_KP_ENTER, Character(13)},
    {SDL_SCANCODE_BACKSPACE, Character(8)},
    {SDL_SCANCODE_TAB, Character(9)},
    {SDL_SCANCODE_UP, kUp},
    {SDL_SCANCODE_DOWN, kDown},
    {SDL_SCANCODE_LEFT, kLeft},
    {SDL_SCANCODE_RIGHT, kRight},
    {SDL_SCANCODE_HOME, kHome},
    {SDL_SCANCODE_END, kEnd},
    {SDL_SCANCODE_PAGEUP, kPageUp},
    {SDL_SCANCODE_PAGEDOWN, kPageDown},
    {SDL_SCANCODE_INSERT, kInsert},
    {SDL_SCANCODE_DELETE, kDelete},
    {SDL_SCANCODE_F1, Extended(59)},
    {SDL_SCANCODE_F2, Extended(60)},
    {SDL_SCANCODE_F3, Extended(61)},
    {SDL_SCANCODE_F4, Extended(62)},
    {SDL_SCANCODE_F5, Extended(63)},
    {SDL_SCANCODE_F6, Extended(64)},
    {SDL_SCANCODE_F7, Extended(65)},
    {SDL_SCANCODE_F8, Extended(66)},
    {SDL_SCANCODE_F9, Extended(67)},
    {SDL_SCANCODE_F10, Extended(68)},
};

// The keypad with NumLock off; with NumLock on its digits come as typed text.
constexpr KeyEntry kKeypadKeys[] = {
    {SDL_SCANCODE_KP_8, kUp},          {SDL_SCANCODE_KP_2, kDown},     {SDL_SCANCODE_KP_4, kLeft},
    {SDL_SCANCODE_KP_6, kRight},       {SDL_SCANCODE_KP_7, kHome},     {SDL_SCANCODE_KP_1, kEnd},
    {SDL_SCANCODE_KP_9, kPageUp},      {SDL_SCANCODE_KP_3, kPageDown}, {SDL_SCANCODE_KP_0, kInsert},
    {SDL_SCANCODE_KP_PERIOD, kDelete},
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
    return Character(static_cast<std::uint8_t>(key - SDLK_a + 1));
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
