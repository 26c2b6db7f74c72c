/*
 * Turns one SDL key or text event into a KeyReport and keeps nothing between events. A text event
 * passes on its text alone; a key event is looked up by scancode in two tables, then given its own
 * character and the modifiers held with it.
 */
#include "host/sdl/sdl_keys.h"

#include <optional>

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
    {SDL_SCANCODE_F10, Key::F(10)},         {SDL_SCANCODE_F12, Key::F(12)},
};

// The keypad with NumLock off; with NumLock on its digits come as typed text.
constexpr KeyEntry kKeypadKeys[] = {
    {SDL_SCANCODE_KP_8, Key::Up},     {SDL_SCANCODE_KP_2, Key::Down},
    {SDL_SCANCODE_KP_4, Key::Left},   {SDL_SCANCODE_KP_6, Key::Right},
    {SDL_SCANCODE_KP_7, Key::Home},   {SDL_SCANCODE_KP_1, Key::End},
    {SDL_SCANCODE_KP_9, Key::PageUp}, {SDL_SCANCODE_KP_3, Key::PageDown},
    {SDL_SCANCODE_KP_0, Key::Insert}, {SDL_SCANCODE_KP_PERIOD, Key::Delete},
};

// A linear search that takes the table's size from its type; an empty result means the key has no
// entry.
template <std::size_t N>
std::optional<BiosKey> Find(const KeyEntry (&table)[N], SDL_Scancode scan) {
  for (const KeyEntry& entry : table) {
    if (entry.scan == scan) return entry.key;
  }
  return std::nullopt;
}

// Right Alt with Ctrl gives Ctrl, Alt and AltGr but no separate right Alt; right Alt alone gives
// Alt and right Alt, leaving open which of the two it is.
KeyModifiers Held(Uint16 mod) {
  const bool ctrl = (mod & KMOD_CTRL) != 0;
  const bool rightAlt = (mod & KMOD_RALT) != 0;
  // Some layouts report AltGr apart; others as the right Alt, which with Ctrl is AltGr as
  // Windows reports it, and without it may be a plain Alt.
  const bool altGraph = (mod & KMOD_MODE) != 0 || (rightAlt && ctrl);
  return {ctrl, (mod & KMOD_ALT) != 0, altGraph, rightAlt && !altGraph};
}

}  // namespace

KeyReport SdlKeyReport(const SDL_Event& event) {
  KeyReport report;
  if (event.type == SDL_TEXTINPUT) {
    report.action = KeyAction::Text;
    report.text = event.text.text;
    return report;
  }
  const SDL_Keysym& sym = event.key.keysym;
  // Release is tested before the repeat flag, so Repeat can come from a key-down event alone.
  report.action = event.type == SDL_KEYUP ? KeyAction::Up
                  : event.key.repeat != 0 ? KeyAction::Repeat
                                          : KeyAction::Down;
  report.press = Find(kKeys, sym.scancode);
  // The keypad is tried last and with NumLock off: keypad 8 is then Up, while with NumLock on the
  // press stays empty and the digit arrives as text.
  if (!report.press && (sym.mod & KMOD_NUM) == 0) report.press = Find(kKeypadKeys, sym.scancode);
  report.altKey = sym.scancode == SDL_SCANCODE_LALT || sym.scancode == SDL_SCANCODE_RALT;
  // Keycodes 1 to 127 fit a char as they stand, so the A key gives 'a' (97). SDL sets a high bit
  // in the codes of keys without a character, such as the arrows, which keeps them out here.
  if (sym.sym > 0 && sym.sym < 0x80) report.own = static_cast<char>(sym.sym);
  report.held = Held(sym.mod);
  return report;
}

}  // namespace flonk
