// The table of key cases every host runs, as the browser reports the strokes; and which keys
// the page keeps from the browser.
#include "host/web/web_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "../key_cases.h"
#include "case_name.h"

namespace flonk {
namespace {

using namespace key_cases;

struct WebPlace {
  Place place;
  const char* code;
  const char* key;  // the keypad's as with NumLock off
};

// Places missing here are typing keys, whose code comes from CodeAt instead. The key column counts
// only for a stroke that types nothing.
constexpr WebPlace kPlaces[] = {
    {Place::Esc, "Escape", "Escape"},
    {Place::Enter, "Enter", "Enter"},
    {Place::KeypadEnter, "NumpadEnter", "Enter"},
    {Place::Backspace, "Backspace", "Backspace"},
    {Place::Tab, "Tab", "Tab"},
    {Place::Up, "ArrowUp", "ArrowUp"},
    {Place::Down, "ArrowDown", "ArrowDown"},
    {Place::Left, "ArrowLeft", "ArrowLeft"},
    {Place::Right, "ArrowRight", "ArrowRight"},
    {Place::Home, "Home", "Home"},
    {Place::End, "End", "End"},
    {Place::PageUp, "PageUp", "PageUp"},
    {Place::PageDown, "PageDown", "PageDown"},
    {Place::Insert, "Insert", "Insert"},
    {Place::Delete, "Delete", "Delete"},
    {Place::F1, "F1", "F1"},
    {Place::F5, "F5", "F5"},
    {Place::F9, "F9", "F9"},
    {Place::F10, "F10", "F10"},
    {Place::F11, "F11", "F11"},
    {Place::F12, "F12", "F12"},
    {Place::Keypad0, "Numpad0", "Insert"},
    {Place::Keypad3, "Numpad3", "PageDown"},
    {Place::Keypad5, "Numpad5", "Clear"},
    {Place::Keypad7, "Numpad7", "Home"},
    {Place::Keypad8, "Numpad8", "ArrowUp"},
    {Place::KeypadPoint, "NumpadDecimal", "Delete"},
    {Place::LeftAlt, "AltLeft", "Alt"},
    {Place::RightAlt, "AltRight", "Alt"},
    {Place::LeftCtrl, "ControlLeft", "Control"},
    {Place::LeftShift, "ShiftLeft", "Shift"},
};

// The three ways a stroke can hold AltGr. Each sets the event's last flag, but kAltGrAsCtrlAlt
// alone also sets Ctrl and Alt.
constexpr unsigned kAnyAltGr = kAltGr | kAltGrApart | kAltGrAsCtrlAlt;

// Where a typing key sits on a US keyboard, by the character it has there.
std::string CodeAt(char32_t c) {
  // Only lower case is matched, so 'a' gives "KeyA"; a capital would fall through to "Quote".
  if (c >= 'a' && c <= 'z') return std::string("Key") + static_cast<char>(c - 'a' + 'A');
  if (c >= '0' && c <= '9') return std::string("Digit") + static_cast<char>(c);
  return c == ' ' ? "Space" : "Quote";
}

// The browser's event for the stroke; its code is kept in `code`, which the event points into.
WebKeyEvent WebEvent(const Stroke& stroke, std::string& code) {
  // A stroke without text counts as a dead key until the table or the AltGr rule below names it.
  const char* key = *stroke.typed != '\0' ? stroke.typed : "Dead";
  // A nonzero `at` wins over `own`. For a place in the table this is only a placeholder, replaced
  // in the loop.
  code = CodeAt(stroke.at != 0 ? stroke.at : stroke.own);
  for (const WebPlace& p : kPlaces) {
    if (p.place != stroke.place) continue;
    code = p.code;
    // Text typed wins over the table's name: Numpad7 typing "7" keeps the key "7", and without
    // text it reports "Home".
    if (*stroke.typed == '\0') key = p.key;
  }
  // The AltGr key names itself.
  if (stroke.place == Place::RightAlt && (stroke.held & kAnyAltGr) != 0) key = "AltGraph";
  // The flags are Ctrl, Alt and AltGr in that order. Holding kAltGrAsCtrlAlt sets all three,
  // holding kAltGr just the last.
  return {stroke.action,
          key,
          code,
          (stroke.held & (kCtrl | kAltGrAsCtrlAlt)) != 0,
          (stroke.held & (kAlt | kRightAlt | kAltGrAsCtrlAlt)) != 0,
          (stroke.held & kAnyAltGr) != 0};
}

class WebKeyCases : public testing::TestWithParam<KeyCase> {};

TEST_P(WebKeyCases, GiveWhatTheBiosGave) {
  // One KeyEvents and one Seen serve all strokes of a case in order, so the expectation covers the
  // whole sequence.
  KeyEvents keys;
  Seen seen;
  for (const Stroke& stroke : GetParam().strokes) {
    // Declared outside the call because the event points into it and must still be readable when
    // WebKeyReport runs.
    std::string code;
    seen.Note(keys.Take(WebKeyReport(WebEvent(stroke, code)), seen.Events()));
  }
  EXPECT_EQ(seen.All(), GetParam().expected);
}

// CaseName drops punctuation, so "Ctrl+C" would become "CtrlC". Names must still differ after
// that, as GoogleTest refuses duplicates.
INSTANTIATE_TEST_SUITE_P(AllCases, WebKeyCases, testing::ValuesIn(AllKeyCases()),
                         CaseName<KeyCase>);

TEST(WebKeyReport, KeepsFromTheBrowserOnlyWhatTheGameOrAltEnterTakes) {
  struct Case {
    const char* what;
    WebKeyEvent event;
    bool taken;
  };
  // Flags left out of an event are off; the first one given is Ctrl, the second Alt.
  const Case cases[] = {
      {"Tab", {KeyAction::Down, "Tab", "Tab"}, true},
      {"a letter", {KeyAction::Down, "a", "KeyA"}, true},
      {"Ctrl+C", {KeyAction::Down, "c", "KeyC", true}, true},
      {"Alt", {KeyAction::Down, "Alt", "AltLeft", false, true}, true},
      {"Alt+Enter", {KeyAction::Down, "Enter", "Enter", false, true}, true},
      {"Alt+Enter repeating", {KeyAction::Repeat, "Enter", "Enter", false, true}, true},
      {"F12 opens the browser's tools", {KeyAction::Down, "F12", "F12"}, false},
      {"F9 is the page's, turning the beep down", {KeyAction::Down, "F9", "F9"}, true},
      {"Shift", {KeyAction::Down, "Shift", "ShiftLeft"}, false},
      {"Ctrl+Plus zooms the page", {KeyAction::Down, "+", "Equal", true}, false},
      {"a key the browser cannot name", {KeyAction::Down, "Unidentified", ""}, false},
      {"a key coming up", {KeyAction::Up, "a", "KeyA"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh for each row, so that a key left down by one, such as Alt, cannot affect the next.
    KeyEvents keys;
    std::deque<HostEvent> events;
    EXPECT_EQ(keys.Take(WebKeyReport(c.event), events).taken, c.taken);
  }
}

}  // namespace
}  // namespace flonk
