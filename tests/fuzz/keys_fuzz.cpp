// Any sequence of SDL key, key-up and text events, with any modifiers and any layout (any key
// name on any key position), must give only presses the BIOS could have given: no more keys
// down than went down, no extended key without its scan code, no control character from text;
// and only Alt+Enter and F12, pressed afresh, are the window's.
// Built only with clang (FLONK_FUZZ=ON); run as build-fuzz/keys_fuzz -max_total_time=60.
#include <SDL_keycode.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

#include "host/sdl/sdl_keyboard.h"

namespace {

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

// Text as SDL hands it over: at most 31 bytes, any of them, or one well-formed character.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using flonk::HostEvent;
  flonk::SdlKeyboard keyboard;
  std::deque<HostEvent> events;
  Reader in{data, size};
  std::size_t keysDown = 0, downsGiven = 0;
  while (in.size > 0) {
    const std::uint8_t op = in.Byte();
    const std::size_t before = events.size();
    switch (op % 4) {
      case 0: {
        // The key's name by the layout: a character key or one named by its position.
        const std::uint8_t name = in.Byte();
        const std::int32_t key = name < 0x80 ? name : SDL_SCANCODE_TO_KEYCODE(name & 0x7F);
        const std::int32_t scan = in.Byte() | (op & 0x10 ? 0x100 : 0);
        const std::uint16_t mod = in.Word();
        const bool repeat = (op & 0x20) != 0;
        using WindowKey = flonk::SdlKeyboard::WindowKey;
        const WindowKey asked = keyboard.KeyDown({key, scan, mod}, repeat, events);
        ++keysDown;
        const bool enter = scan == SDL_SCANCODE_RETURN || scan == SDL_SCANCODE_KP_ENTER;
        if (asked != WindowKey::None && (repeat || events.size() != before)) __builtin_trap();
        if (asked == WindowKey::Fullscreen && (!enter || (mod & KMOD_ALT) == 0)) __builtin_trap();
        if (asked == WindowKey::Screenshot && scan != SDL_SCANCODE_F12) __builtin_trap();
        if (events.size() - before > 3) __builtin_trap();
        for (std::size_t k = before; k < events.size(); ++k) {
          const HostEvent& e = events[k];
          if (e.kind == HostEvent::Kind::Key && e.key.character == 0 && e.key.scan == 0)
            __builtin_trap();
          if (e.kind == HostEvent::Kind::Quit) __builtin_trap();
        }
        break;
      }
      case 1:
        keyboard.KeyUp(events);
        if (events.size() - before > 1) __builtin_trap();
        break;
      default: {
        const std::string text = Text(in, op % 4 == 3);
        keyboard.Text(text.c_str(), events);
        if (events.size() - before > text.size()) __builtin_trap();
        for (std::size_t k = before; k < events.size(); ++k) {
          const HostEvent& e = events[k];
          if (e.kind != HostEvent::Kind::Key || e.key.scan != 0 || e.key.character < 0x20 ||
              e.key.character == 0x7F) {
            __builtin_trap();
          }
        }
        break;
      }
    }
    for (std::size_t k = before; k < events.size(); ++k) {
      downsGiven += events[k].kind == HostEvent::Kind::KeyDown;
    }
    if (downsGiven > keysDown) __builtin_trap();
  }
  return 0;
}
