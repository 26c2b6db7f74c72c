#include "host/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <optional>

namespace flonk {
namespace {

struct KeyCase {
  const char* what;
  SDL_Keycode key;
  SDL_Scancode scan;
  Uint16 mod;
  std::optional<BiosKey> expected;
};

const KeyCase kKeyCases[] = {
    {"Esc", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, Key::Esc},
    {"Enter", SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE, Key::Enter},
    {"keypad Enter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, KMOD_NUM, Key::Enter},
    {"Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, KMOD_NONE, Key::Backspace},
    {"Tab", SDLK_TAB, SDL_SCANCODE_TAB, KMOD_NONE, Key::Tab},
    {"up", SDLK_UP, SDL_SCANCODE_UP, KMOD_NONE, Key::Up},
    {"down", SDLK_DOWN, SDL_SCANCODE_DOWN, KMOD_NONE, Key::Down},
    {"left", SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_NONE, Key::Left},
    {"right", SDLK_RIGHT, SDL_SCANCODE_RIGHT, KMOD_NONE, Key::Right},
    {"Home", SDLK_HOME, SDL_SCANCODE_HOME, KMOD_NONE, Key::Home},
    {"End", SDLK_END, SDL_SCANCODE_END, KMOD_NONE, Key::End},
    {"PgUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, KMOD_NONE, Key::PageUp},
    {"PgDn", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, KMOD_NONE, Key::PageDown},
    {"Ins", SDLK_INSERT, SDL_SCANCODE_INSERT, KMOD_NONE, Key::Insert},
    {"Del", SDLK_DELETE, SDL_SCANCODE_DELETE, KMOD_NONE, Key::Delete},
    {"F1", SDLK_F1, SDL_SCANCODE_F1, KMOD_NONE, Key::F(1)},
    {"F5", SDLK_F5, SDL_SCANCODE_F5, KMOD_NONE, Key::F(5)},
    {"F10", SDLK_F10, SDL_SCANCODE_F10, KMOD_NONE, Key::F(10)},
    {"F11 was not reported", SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, std::nullopt},
    {"Shift leaves arrows alone", SDLK_UP, SDL_SCANCODE_UP, KMOD_LSHIFT, Key::Up},
    // The keypad: navigation with NumLock off, digits (as text) with it on.
    {"keypad 8, NumLock off", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NONE, Key::Up},
    {"keypad 2, NumLock off", SDLK_KP_2, SDL_SCANCODE_KP_2, KMOD_NONE, Key::Down},
    {"keypad 4, NumLock off", SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_NONE, Key::Left},
    {"keypad 6, NumLock off", SDLK_KP_6, SDL_SCANCODE_KP_6, KMOD_NONE, Key::Right},
    {"keypad 7, NumLock off", SDLK_KP_7, SDL_SCANCODE_KP_7, KMOD_NONE, Key::Home},
    {"keypad 1, NumLock off", SDLK_KP_1, SDL_SCANCODE_KP_1, KMOD_NONE, Key::End},
    {"keypad 9, NumLock off", SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NONE, Key::PageUp},
    {"keypad 3, NumLock off", SDLK_KP_3, SDL_SCANCODE_KP_3, KMOD_NONE, Key::PageDown},
    {"keypad 0, NumLock off", SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NONE, Key::Insert},
    {"keypad point, NumLock off", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NONE, Key::Delete},
    {"keypad 5, NumLock off", SDLK_KP_5, SDL_SCANCODE_KP_5, KMOD_NONE, std::nullopt},
    {"keypad 8, NumLock on", SDLK_KP_8, SDL_SCANCODE_KP_8, KMOD_NUM, std::nullopt},
    {"keypad point, NumLock on", SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, std::nullopt},
    // Ctrl+letter by the letter of the layout, wherever the key sits.
    {"Ctrl+A", SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, Key::Ctrl('a')},
    {"Ctrl+C", SDLK_c, SDL_SCANCODE_C, KMOD_RCTRL, Key::Ctrl('c')},
    {"Ctrl+Z on a German keyboard", SDLK_z, SDL_SCANCODE_Y, KMOD_LCTRL, Key::Ctrl('z')},
    {"Ctrl+Shift+C", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL | KMOD_LSHIFT, Key::Ctrl('c')},
    {"Ctrl+Alt+C is not Ctrl+C", SDLK_c, SDL_SCANCODE_C, KMOD_LCTRL | KMOD_LALT, std::nullopt},
    {"Ctrl+1", SDLK_1, SDL_SCANCODE_1, KMOD_LCTRL, std::nullopt},
    // Characters come as text, modifiers alone give nothing.
    {"a", SDLK_a, SDL_SCANCODE_A, KMOD_NONE, std::nullopt},
    {"digit", SDLK_5, SDL_SCANCODE_5, KMOD_NONE, std::nullopt},
    {"space", SDLK_SPACE, SDL_SCANCODE_SPACE, KMOD_NONE, std::nullopt},
    {"Shift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, std::nullopt},
    {"Ctrl", SDLK_LCTRL, SDL_SCANCODE_LCTRL, KMOD_LCTRL, std::nullopt},
    {"Alt", SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, std::nullopt},
};

TEST(BiosKeyFor, TranslatesAsTheBiosDid) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(BiosKeyFor(c.key, c.scan, c.mod), c.expected);
  }
}

TEST(IsFullscreenToggle, AltWithEitherEnter) {
  EXPECT_TRUE(IsFullscreenToggle(SDL_SCANCODE_RETURN, KMOD_LALT));
  EXPECT_TRUE(IsFullscreenToggle(SDL_SCANCODE_KP_ENTER, KMOD_RALT));
  EXPECT_FALSE(IsFullscreenToggle(SDL_SCANCODE_RETURN, KMOD_NONE));
  EXPECT_FALSE(IsFullscreenToggle(SDL_SCANCODE_RETURN, KMOD_LCTRL));
  EXPECT_FALSE(IsFullscreenToggle(SDL_SCANCODE_X, KMOD_LALT));
}

TEST(IsAltKey, EitherAltOnly) {
  EXPECT_TRUE(IsAltKey(SDL_SCANCODE_LALT));
  EXPECT_TRUE(IsAltKey(SDL_SCANCODE_RALT));
  EXPECT_FALSE(IsAltKey(SDL_SCANCODE_LSHIFT));
  EXPECT_FALSE(IsAltKey(SDL_SCANCODE_RCTRL));
  EXPECT_FALSE(IsAltKey(SDL_SCANCODE_MODE));
  EXPECT_FALSE(IsAltKey(SDL_SCANCODE_X));
}

TEST(IgnoresText, CtrlAndPlainAltButNotAltGr) {
  struct Case {
    const char* what;
    Uint16 mod;
    SDL_Keycode key;
    const char* text;
    bool ignored;
  };
  const Case cases[] = {
      {"no modifier", KMOD_NONE, SDLK_x, "x", false},
      {"Shift", KMOD_LSHIFT, SDLK_x, "X", false},
      {"NumLock and CapsLock", KMOD_NUM | KMOD_CAPS, SDLK_x, "X", false},
      {"left Ctrl", KMOD_LCTRL, SDLK_x, "x", true},
      {"right Ctrl", KMOD_RCTRL, SDLK_x, "x", true},
      {"left Alt", KMOD_LALT, SDLK_x, "x", true},
      {"left Alt with a character of its own", KMOD_LALT, SDLK_q, "@", true},
      {"AltGr", KMOD_RALT, SDLK_q, "@", false},
      {"AltGr on E", KMOD_RALT, SDLK_e, "€", false},
      {"AltGr on a digit", KMOD_RALT, SDLK_7, "{", false},
      {"AltGr as some layouts report it", KMOD_MODE, SDLK_q, "@", false},
      {"AltGr as Ctrl+Alt, whatever it types", KMOD_LCTRL | KMOD_RALT, SDLK_q, "q", false},
      {"right Alt without AltGr", KMOD_RALT, SDLK_x, "x", true},
      {"right Alt without AltGr, with Shift", KMOD_RALT | KMOD_LSHIFT, SDLK_x, "X", true},
      {"right Alt without AltGr, CapsLock", KMOD_RALT | KMOD_CAPS, SDLK_x, "X", true},
      {"right Alt without AltGr on a digit", KMOD_RALT, SDLK_1, "1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(IgnoresText(c.mod, c.key, c.text), c.ignored);
  }
}

TEST(TypedCharacters, CodePage437OrNothing) {
  struct Case {
    const char* utf8;
    std::string cp437;
  };
  const Case cases[] = {
      {"a", "a"},    {"7", "7"},    {"A~", "A~"}, {"ä", "\x84"},
      {"ß", "\xE1"}, {"½", "\xAB"}, {"€", ""},  // not in the code page
      {"a€b", "ab"}, {"\x7F", ""},  {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TypedCharacters(c.utf8), c.cp437) << c.utf8;
}

}  // namespace
}  // namespace flonk
