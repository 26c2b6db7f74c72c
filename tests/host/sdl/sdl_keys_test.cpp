// The table of key cases every host runs, as SDL reports the strokes.
#include "host/sdl/sdl_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "../key_cases.h"
#include "case_name.h"

namespace flonk {
namespace {

using namespace key_cases;

// Ties a key that has a fixed place to the two codes SDL reports for it. SdlEvents looks rows up
// by place.
struct SdlPlace {
  Place place;
  SDL_Scancode scan;
  SDL_Keycode key;
};

// A place used by a shared key case needs a row here. Without one SdlEvents finds no match and
// sends the codes it made from the stroke's characters instead.
constexpr SdlPlace kPlaces[] = {
    {Place::Esc, SDL_SCANCODE_ESCAPE, SDLK_ESCAPE},
    {Place::Enter, SDL_SCANCODE_RETURN, SDLK_RETURN},
    {Place::KeypadEnter, SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER},
    {Place::Backspace, SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE},
    {Place::Tab, SDL_SCANCODE_TAB, SDLK_TAB},
    {Place::Up, SDL_SCANCODE_UP, SDLK_UP},
    {Place::Down, SDL_SCANCODE_DOWN, SDLK_DOWN},
    {Place::Left, SDL_SCANCODE_LEFT, SDLK_LEFT},
    {Place::Right, SDL_SCANCODE_RIGHT, SDLK_RIGHT},
    {Place::Home, SDL_SCANCODE_HOME, SDLK_HOME},
    {Place::End, SDL_SCANCODE_END, SDLK_END},
    {Place::PageUp, SDL_SCANCODE_PAGEUP, SDLK_PAGEUP},
    {Place::PageDown, SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN},
    {Place::Insert, SDL_SCANCODE_INSERT, SDLK_INSERT},
    {Place::Delete, SDL_SCANCODE_DELETE, SDLK_DELETE},
    {Place::F1, SDL_SCANCODE_F1, SDLK_F1},
    {Place::F5, SDL_SCANCODE_F5, SDLK_F5},
    {Place::F9, SDL_SCANCODE_F9, SDLK_F9},
    {Place::F10, SDL_SCANCODE_F10, SDLK_F10},
    {Place::F11, SDL_SCANCODE_F11, SDLK_F11},
    {Place::F12, SDL_SCANCODE_F12, SDLK_F12},
    {Place::Keypad0, SDL_SCANCODE_KP_0, SDLK_KP_0},
    {Place::Keypad3, SDL_SCANCODE_KP_3, SDLK_KP_3},
    {Place::Keypad5, SDL_SCANCODE_KP_5, SDLK_KP_5},
    {Place::Keypad7, SDL_SCANCODE_KP_7, SDLK_KP_7},
    {Place::Keypad8, SDL_SCANCODE_KP_8, SDLK_KP_8},
    {Place::KeypadPoint, SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD},
    {Place::LeftAlt, SDL_SCANCODE_LALT, SDLK_LALT},
    {Place::RightAlt, SDL_SCANCODE_RALT, SDLK_RALT},
    {Place::LeftCtrl, SDL_SCANCODE_LCTRL, SDLK_LCTRL},
    {Place::LeftShift, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT},
};

// Pairs one flag of Stroke::held with the SDL modifier bits that stand for it. The bits may be
// more than one, as for kAltGrAsCtrlAlt, which sets left Ctrl and right Alt together.
struct SdlHeld {
  Held held;
  Uint16 mod;
};

// SDL reports AltGr as the right Alt mostly, on some layouts as the mode key.
constexpr SdlHeld kHeld[] = {
    {kShift, KMOD_LSHIFT},
    {kCtrl, KMOD_LCTRL},
    {kAlt, KMOD_LALT},
    {kRightAlt, KMOD_RALT},
    {kAltGr, KMOD_RALT},
    {kAltGrApart, KMOD_MODE},
    {kAltGrAsCtrlAlt, KMOD_LCTRL | KMOD_RALT},
    {kNumLock, KMOD_NUM},
    {kCapsLock, KMOD_CAPS},
};

// Where a typing key sits on a US keyboard, by the character it has there.
SDL_Scancode ScanAt(char32_t c) {
  // SDL numbers the letter scancodes in a row from A to Z, so 'c' gives SDL_SCANCODE_A + 2, which
  // is SDL_SCANCODE_C.
  if (c >= 'a' && c <= 'z') return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (c - 'a'));
  if (c >= '1' && c <= '9') return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (c - '1'));
  // SDL puts the 0 key after 9, as on the keyboard's top row. Counting from '1' would give '0' the
  // offset -1, which is the scancode of Z.
  if (c == '0') return SDL_SCANCODE_0;
  if (c == ' ') return SDL_SCANCODE_SPACE;
  // Characters outside letters, digits and the blank have no scancode here, so a case with such a
  // key reaches the code under test by its keycode alone.
  return SDL_SCANCODE_UNKNOWN;
}

// The key event and, for a key that types, the text SDL sends after it.
std::vector<SDL_Event> SdlEvents(const Stroke& stroke) {
  SDL_Event key{};
  key.type = stroke.action == KeyAction::Up ? SDL_KEYUP : SDL_KEYDOWN;
  key.key.repeat = stroke.action == KeyAction::Repeat ? 1 : 0;
  // Held flags add up: a stroke with kShift and kCtrl held gets KMOD_LSHIFT | KMOD_LCTRL.
  for (const SdlHeld& h : kHeld) {
    if ((stroke.held & h.held) != 0) key.key.keysym.mod |= h.mod;
  }
  // A typing key's keycode is the character the layout names it by.
  key.key.keysym.sym = static_cast<SDL_Keycode>(stroke.own);
  // A layout may put another character on a key than the US one has. Then `at` names the US
  // position and `own` the layout's character; an `at` of zero means that both are the same.
  key.key.keysym.scancode = ScanAt(stroke.at != 0 ? stroke.at : stroke.own);
  // A match replaces both codes made from the characters above, so this loop has to come after
  // them.
  for (const SdlPlace& p : kPlaces) {
    if (p.place != stroke.place) continue;
    key.key.keysym.sym = p.key;
    key.key.keysym.scancode = p.scan;
  }
  std::vector<SDL_Event> events = {key};
  // Releases never type, but repeats do, so a held letter gives a key event and a text event each
  // time. An empty `typed` means that the stroke makes no text.
  if (stroke.action != KeyAction::Up && *stroke.typed != '\0') {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, stroke.typed, sizeof text.text.text);
    events.push_back(text);
  }
  return events;
}

class SdlKeyCases : public testing::TestWithParam<KeyCase> {};

TEST_P(SdlKeyCases, GiveWhatTheBiosGave) {
  // One KeyEvents serves all strokes of a case, so what it remembers from one stroke can bear on
  // the next.
  KeyEvents keys;
  Seen seen;
  for (const Stroke& stroke : GetParam().strokes) {
    for (const SDL_Event& event : SdlEvents(stroke)) {
      seen.Note(keys.Take(SdlKeyReport(event), seen.Events()));
    }
  }
  EXPECT_EQ(seen.All(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(AllCases, SdlKeyCases, testing::ValuesIn(AllKeyCases()),
                         CaseName<KeyCase>);

}  // namespace
}  // namespace flonk
