#include "host/sdl/sdl_errors.h"

#include <SDL.h>

#include <cstdio>

namespace flonk {

bool SdlErrors::Failed(int status, const char* what) {
  if (status >= 0) return false;
  Report(what);
  return true;
}

void SdlErrors::Report(const char* what) {
  if (!reported_.insert(what).second) return;
  const char* reason = SDL_GetError();
  std::fprintf(stderr, "flonk: %s failed: %s\n", what,
               *reason != '\0' ? reason : "no reason given");
}

}  // namespace flonk
