#include "host/sdl/sdl_x11.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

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
  if (previousHandler == nullptr) previousHandler = XSetErrorHandler(IgnoreLateWakeup);
}

}  // namespace flonk
