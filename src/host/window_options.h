#pragma once
// How the window shows the game, as the command line asks for it; nothing here reaches the
// game itself.
#include "host/display_plan.h"

namespace flonk {

struct WindowOptions {
  bool fullscreen = false;
  int scale = 0;  // the window's whole multiple of the picture; 0 for the largest that fits
  Aspect aspect = Aspect::Vga4x3;
  bool operator==(const WindowOptions&) const = default;
};

}  // namespace flonk
