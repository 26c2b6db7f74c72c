#include "host/sdl/sdl_x11.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#ifdef FLONK_X11_AT_RUN_TIME
#include <SDL.h>
#endif

namespace flonk {

namespace {

// Xlib's error handler is one per process and takes no context, so the handler it replaced has
// to be kept where the callback can reach it.
XErrorHandler previousHandler = nullptr;

int IgnoreLateWakeup(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previousHandler != nullptr ? previousHandler(display, error) : 0;
}

}  // namespace

void IgnoreWakeupsOfDestroyedWindows() {
  if (previousHandler != nullptr) return;
#ifdef FLONK_X11_AT_RUN_TIME
  // The game that needs nothing of the system but its C library opens Xlib as its SDL does, so
  // that it starts where there is none; SDL then opens the same library, with this handler set.
  // The handle is kept for as long as the process runs, like the handler.
  void* xlib = SDL_LoadObject("libX11.so.6");
  if (xlib == nullptr) return;
  auto set = reinterpret_cast<XErrorHandler (*)(XErrorHandler)>(
      SDL_LoadFunction(xlib, "XSetErrorHandler"));
  if (set != nullptr) previousHandler = set(IgnoreLateWakeup);
#else
  previousHandler = XSetErrorHandler(IgnoreLateWakeup);
#endif
}

}  // namespace flonk
