/*
 * Puts SDL's failures into words: the two start-up functions throw them, while SdlErrors hands
 * them to TellUser once per description.
 */
#include "host/sdl/sdl_errors.h"

#include <SDL.h>

#include <stdexcept>

#include "host/sdl/tell_user.h"

namespace flonk {

std::string SdlReason() {
  const char* reason = SDL_GetError();
  return *reason != '\0' ? reason : "no reason given";
}

void CannotOpenWindow(const std::string& cause) {
  throw std::runtime_error("cannot open a window: " + cause);
}

void CannotDrawInWindow(const std::string& cause) {
  throw std::runtime_error("cannot draw in the window: " + cause);
}

bool SdlErrors::Failed(int status, const char* what) {
  if (status >= 0) return false;
  Report(what);
  return true;
}

void SdlErrors::Report(const char* what) {
  // The set compares text, not pointers, so the same name from two callers is told once.
  if (!reported_.insert(what).second) return;
  TellUser(std::string(what) + " failed: " + SdlReason());
}

}  // namespace flonk
