// Any sequence of SDL's or the browser's key, key-up and text events, with any modifiers and
// any layout (any key name on any key position), must give only presses the BIOS could have
// given: no more keys down than went down, no extended key without its scan code, no control
// character from text; and only Alt+Enter and F12, pressed afresh, are the window's.
// Built only with clang (FLONK_FUZZ=ON); run as build-fuzz/keys_fuzz -max_total_time=60.
#include <SDL_events.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "host/key_events.h"
#include "host/sdl/sdl_keys.h"
#include "host/web/web_keys.h"

namespace {

using flonk::HostEvent;
using flonk::KeyAction;
using flonk::WindowKey;

// Takes bytes from the front of the input; zeros once it runs out.
struct Reader {
  const std::uint8_t* data;
  std::size_t size;
  std::uint8_t Byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | Byte() << 8); }
};

// Text as SDL hands it over, or a key's name as the browser does: at most 31 bytes, any of
// them, or one well-formed character.
std::string Text(Reader& in, bool wellFormed) {
  std::string text;
  if (!wellFormed) {
    const int length = in.Byte() % 32;
    for (int k = 0; k < length; ++k) {
      const auto c = static_cast<char>(in.Byte());
      if (c == 0) break;
      text += c;
    }
    return text;
  }
  const unsigned code = in.Word() % 0x800u + (in.Byte() % 2 ? 0x80u : 0u);
  if (code < 0x80) return std::string(1, static_cast<char>(code == 0 ? ' ' : code));
  text += static_cast<char>(0xC0 | code >> 6);
  text += static_cast<char>(0x80 | (code & 0x3F));
  return text;
}

// The browser's names of the keys that matter, so that they come up often.
const char* const kWebNames[] = {"Enter",    "Escape",  "ArrowUp",  "F12",         "Alt",
                                 "AltGraph", "AltLeft", "AltRight", "NumpadEnter", "Delete"};

// An SDL event: a key going down, repeating or up, or text.
SDL_Event SdlEvent(Reader& in, std::uint8_t op, std::string& text) {
  SDL_Event event{};
  if (op % 4 >= 2) {
    text = Text(in, op % 4 == 3);
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text.c_str(), sizeof event.text.text);
    return event;
  }
  event.type = op % 4 == 0 ? SDL_KEYDOWN : SDL_KEYUP;
  // The key's name by the layout: a character key or one named by its position.
  const std::uint8_t name = in.Byte();
  event.key.keysym.sym = name < 0x80 ? name : SDL_SCANCODE_TO_KEYCODE(name & 0x7F);
  event.key.keysym.scancode = static_cast<SDL_Scancode>(in.Byte() | (op & 0x10 ? 0x100 : 0));
  event.key.keysym.mod = in.Word();
  event.key.repeat = (op & 0x20) != 0 ? 1 : 0;
  return event;
}

// A browser's key event, its key and code kept in the strings given.
flonk::WebKeyEvent WebEvent(Reader& in, std::uint8_t op, std::string& key, std::string& code) {
  const std::uint8_t pick = in.Byte();
  key = pick < 0x80 ? Text(in, (pick & 1) != 0) : kWebNames[pick % std::size(kWebNames)];
  code = kWebNames[in.Byte() % std::size(kWebNames)];
  const std::uint8_t mods = in.Byte();
  const KeyAction action = op % 4 == 1   ? KeyAction::Up
                           : (op & 0x20) ? KeyAction::Repeat
                                         : KeyAction::Down;
  return {action, key, code, (mods & 1) != 0, (mods & 2) != 0, (mods & 4) != 0};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader in{data, size};
  // One platform a run: each keeps its own order of key and text events.
  const bool web = (in.Byte() & 1) != 0;
  flonk::KeyEvents keys;
  std::deque<HostEvent> events;
  std::size_t keysDown = 0, downsGiven = 0;
  while (in.size > 0) {
    const std::uint8_t op = in.Byte();
    const std::size_t before = events.size();
    std::string text, key, code;
    flonk::KeyReport report;
    SDL_Event event;
    if (web) {
      report = flonk::WebKeyReport(WebEvent(in, op, key, code));
    } else {
      event = SdlEvent(in, op, text);
      report = flonk::SdlKeyReport(event);
    }
    const flonk::KeyAnswer answer = keys.Take(report, events);
    const bool down = report.action == KeyAction::Down || report.action == KeyAction::Repeat;
    keysDown += down;
    if (answer.window != WindowKey::None) {
      if (report.action != KeyAction::Down || events.size() != before) __builtin_trap();
      if (answer.window == WindowKey::Fullscreen &&
          (report.press != flonk::Key::Enter || !report.held.alt)) {
        __builtin_trap();
      }
      if (answer.window == WindowKey::Screenshot && report.press != flonk::Key::F(12)) {
        __builtin_trap();
      }
      if (answer.window == WindowKey::Volume && report.press != flonk::Key::F(9)) {
        __builtin_trap();
      }
    }
    // A key down, its press, and at most one character for each byte of its text; an Alt
    // held back may go down before them.
    if (events.size() - before > 3 + report.text.size()) __builtin_trap();
    if (report.action == KeyAction::Up && events.size() - before > 1) __builtin_trap();
    for (std::size_t k = before; k < events.size(); ++k) {
      const HostEvent& e = events[k];
      if (e.kind == HostEvent::Kind::Quit) __builtin_trap();
      if (e.kind == HostEvent::Kind::Key && e.key.character == 0 && e.key.scan == 0) {
        __builtin_trap();
      }
      if (report.action == KeyAction::Text && (e.kind != HostEvent::Kind::Key || e.key.scan != 0 ||
                                               e.key.character < 0x20 || e.key.character == 0x7F)) {
        __builtin_trap();
      }
      downsGiven += e.kind == HostEvent::Kind::KeyDown;
    }
    if (downsGiven > keysDown) __builtin_trap();
  }
  return 0;
}
