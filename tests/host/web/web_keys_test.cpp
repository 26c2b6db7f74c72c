#include "host/web/web_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace flonk {
namespace {

enum Mods : unsigned { kNone = 0, kCtrl = 1, kAlt = 2, kAltGraph = 4 };

struct KeyCase {
  const char* what;
  const char* key;
  const char* code;
  unsigned mods;
  std::optional<BiosKey> press;
  std::string typed;
};

WebKeyPress Translate(const char* key, const char* code, unsigned mods) {
  return TranslateWebKey(
      {key, code, (mods & kCtrl) != 0, (mods & kAlt) != 0, (mods & kAltGraph) != 0});
}

const KeyCase kKeyCases[] = {
    {"Esc", "Escape", "Escape", kNone, Key::Esc, ""},
    {"Enter", "Enter", "Enter", kNone, Key::Enter, ""},
    {"keypad Enter", "Enter", "NumpadEnter", kNone, Key::Enter, ""},
    {"Backspace", "Backspace", "Backspace", kNone, Key::Backspace, ""},
    {"Tab", "Tab", "Tab", kNone, Key::Tab, ""},
    {"up", "ArrowUp", "ArrowUp", kNone, Key::Up, ""},
    {"down", "ArrowDown", "ArrowDown", kNone, Key::Down, ""},
    {"left", "ArrowLeft", "ArrowLeft", kNone, Key::Left, ""},
    {"right", "ArrowRight", "ArrowRight", kNone, Key::Right, ""},
    {"Home", "Home", "Home", kNone, Key::Home, ""},
    {"End", "End", "End", kNone, Key::End, ""},
    {"PgUp", "PageUp", "PageUp", kNone, Key::PageUp, ""},
    {"PgDn", "PageDown", "PageDown", kNone, Key::PageDown, ""},
    {"Ins", "Insert", "Insert", kNone, Key::Insert, ""},
    {"Del", "Delete", "Delete", kNone, Key::Delete, ""},
    {"F1", "F1", "F1", kNone, Key::F(1), ""},
    {"F5", "F5", "F5", kNone, Key::F(5), ""},
    {"F10", "F10", "F10", kNone, Key::F(10), ""},
    {"F11 was not reported", "F11", "F11", kNone, std::nullopt, ""},
    {"Ctrl leaves arrows alone", "ArrowUp", "ArrowUp", kCtrl, Key::Up, ""},
    // The keypad: navigation with NumLock off, digits (as text) with it on.
    {"keypad 8, NumLock off", "ArrowUp", "Numpad8", kNone, Key::Up, ""},
    {"keypad 7, NumLock off", "Home", "Numpad7", kNone, Key::Home, ""},
    {"keypad 3, NumLock off", "PageDown", "Numpad3", kNone, Key::PageDown, ""},
    {"keypad 0, NumLock off", "Insert", "Numpad0", kNone, Key::Insert, ""},
    {"keypad point, NumLock off", "Delete", "NumpadDecimal", kNone, Key::Delete, ""},
    {"keypad 5, NumLock off", "Clear", "Numpad5", kNone, std::nullopt, ""},
    {"keypad 8, NumLock on", "8", "Numpad8", kNone, std::nullopt, "8"},
    {"keypad point, NumLock on", ".", "NumpadDecimal", kNone, std::nullopt, "."},
    // Ctrl+letter by the letter of the layout, wherever the key sits.
    {"Ctrl+A", "a", "KeyA", kCtrl, Key::Ctrl('a'), ""},
    {"Ctrl+C", "c", "KeyC", kCtrl, Key::Ctrl('c'), ""},
    {"Ctrl+Z on a German keyboard", "z", "KeyY", kCtrl, Key::Ctrl('z'), ""},
    {"Ctrl+Shift+C", "C", "KeyC", kCtrl, Key::Ctrl('c'), ""},
    {"Ctrl+Alt+C is not Ctrl+C", "c", "KeyC", kCtrl | kAlt, std::nullopt, ""},
    {"Ctrl+1", "1", "Digit1", kCtrl, std::nullopt, ""},
    {"Ctrl+umlaut", "\xC3\xA4", "Quote", kCtrl, std::nullopt, ""},
    // Typed characters in code page 437, from the layout in use.
    {"a", "a", "KeyA", kNone, std::nullopt, "a"},
    {"Shift+a", "A", "KeyA", kNone, std::nullopt, "A"},
    {"digit", "5", "Digit5", kNone, std::nullopt, "5"},
    {"space", " ", "Space", kNone, std::nullopt, " "},
    {"tilde", "~", "Backquote", kNone, std::nullopt, "~"},
    {"umlaut", "\xC3\xA4", "Quote", kNone, std::nullopt, "\x84"},
    {"sharp s", "\xC3\x9F", "Minus", kNone, std::nullopt, "\xE1"},
    {"one half", "\xC2\xBD", "Backquote", kNone, std::nullopt, "\xAB"},
    {"euro is not in the code page", "\xE2\x82\xAC", "KeyE", kAltGraph, std::nullopt, ""},
    {"a character outside the plane", "\xF0\x9F\x98\x80", "KeyX", kNone, std::nullopt, ""},
    {"a dead key waits for the next", "Dead", "BracketRight", kNone, std::nullopt, ""},
    {"a key the browser cannot name", "Unidentified", "", kNone, std::nullopt, ""},
    // Alt: the left one is not typing, AltGr is, however the system reports it.
    {"Alt+x", "x", "KeyX", kAlt, std::nullopt, ""},
    {"AltGr+Q", "@", "KeyQ", kAltGraph, std::nullopt, "@"},
    {"AltGr as Ctrl+Alt", "@", "KeyQ", kCtrl | kAlt | kAltGraph, std::nullopt, "@"},
    {"AltGr on a digit", "{", "Digit7", kAltGraph, std::nullopt, "{"},
    // Modifiers alone give nothing.
    {"Shift", "Shift", "ShiftLeft", kNone, std::nullopt, ""},
    {"Ctrl", "Control", "ControlLeft", kCtrl, std::nullopt, ""},
    {"AltGr alone", "AltGraph", "AltRight", kAltGraph, std::nullopt, ""},
};

TEST(TranslateWebKey, TranslatesAsTheBiosDid) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.what);
    const WebKeyPress result = Translate(c.key, c.code, c.mods);
    EXPECT_EQ(result.press, c.press);
    EXPECT_EQ(result.typed, c.typed);
    EXPECT_FALSE(result.fullscreenToggle);
  }
}

TEST(TranslateWebKey, AltEnterIsThePagesAndAltAloneWaits) {
  struct Case {
    const char* what;
    const char* key;
    const char* code;
    unsigned mods;
    bool fullscreen;
    bool altKey;
  };
  const Case cases[] = {
      {"Alt+Enter", "Enter", "Enter", kAlt, true, false},
      {"Alt+keypad Enter", "Enter", "NumpadEnter", kAlt, true, false},
      {"Ctrl+Enter", "Enter", "Enter", kCtrl, false, false},
      {"Alt+X", "x", "KeyX", kAlt, false, false},
      {"left Alt", "Alt", "AltLeft", kAlt, false, true},
      {"right Alt", "Alt", "AltRight", kAlt, false, true},
      {"AltGr", "AltGraph", "AltRight", kAltGraph, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WebKeyPress result = Translate(c.key, c.code, c.mods);
    EXPECT_EQ(result.fullscreenToggle, c.fullscreen);
    EXPECT_EQ(result.altKey, c.altKey);
    EXPECT_TRUE(!c.fullscreen || !result.press) << "Alt+Enter never reaches the game";
  }
}

TEST(TranslateWebKey, KeepsFromTheBrowserOnlyWhatTheGameTakes) {
  EXPECT_TRUE(Translate("Tab", "Tab", kNone).Taken());
  EXPECT_TRUE(Translate("Enter", "Enter", kAlt).Taken());
  EXPECT_TRUE(Translate("a", "KeyA", kNone).Taken());
  EXPECT_FALSE(Translate("F12", "F12", kNone).Taken());
  EXPECT_FALSE(Translate("Shift", "ShiftLeft", kNone).Taken());
  EXPECT_FALSE(Translate("+", "Equal", kCtrl).Taken()) << "Ctrl+Plus zooms the page";
}

}  // namespace
}  // namespace flonk
