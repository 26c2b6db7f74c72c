#pragma once
// The keyboard half of the SDL host: SDL's key and text events in, the program's events out.
// The little it remembers between events lives here, so that it can be tested and fuzzed
// without a window. SDL's key numbers arrive as plain numbers, so that the host's own header
// stays free of SDL.
#include <cstdint>
#include <deque>

#include "screen/host.h"

namespace flonk {

class SdlKeyboard {
 public:
  // What a key going down means to the window itself; the game never sees those keys.
  enum class WindowKey : std::uint8_t {
    None,        // the key, if anything, is the game's
    Fullscreen,  // Alt+Enter pressed afresh switches fullscreen
    Screenshot,  // F12 pressed afresh saves what the window shows
  };
  struct KeySym {
    std::int32_t key;       // SDL_Keycode: the key as the layout names it
    std::int32_t scancode;  // SDL_Scancode: where it lies on the keyboard
    std::uint16_t mod;      // SDL_Keymod
  };
  // A key went down (or repeats): its events for the game, or what it asks of the window.
  WindowKey KeyDown(const KeySym& key, bool repeat, std::deque<HostEvent>& events);
  void KeyUp(std::deque<HostEvent>& events);
  void Text(const char* utf8, std::deque<HostEvent>& events);

 private:
  void DeliverHeldAltDown(std::deque<HostEvent>& events);

  // An Alt key went down and the next key is still to show whether it starts Alt+Enter.
  bool altDownHeld_ = false;
  // The key and modifiers of the last key that went down: the text that follows is its own.
  std::int32_t textKey_ = 0;
  std::uint16_t textMod_ = 0;
};

}  // namespace flonk
