#pragma once
#include <SDL.h>

namespace flonk {

// The host's window, the only one there is.
inline SDL_Window* OnlyWindow() {
  for (Uint32 id = 1; id < 100'000; ++id) {
    if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
  }
  return nullptr;
}

}  // namespace flonk
