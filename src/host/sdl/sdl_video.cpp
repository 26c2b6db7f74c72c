#include "host/sdl/sdl_video.h"

#include <SDL.h>

#include <vector>

#include "host/sdl/environment.h"
#include "host/sdl/sdl_errors.h"
#ifdef FLONK_X11
#include "host/sdl/sdl_x11.h"
#endif

namespace flonk {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (SDL_tolower(static_cast<unsigned char>(a[i])) !=
        SDL_tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// libwayland finds a compositor through a socket it was handed, an absolute socket path, or a
// socket name in the runtime directory.
bool WaylandCanBeNamed(const DisplayEnvironment& env) {
  return !env.waylandSocket.empty() || env.waylandDisplay.starts_with('/') ||
         !env.xdgRuntimeDir.empty();
}

}  // namespace

DisplayEnvironment DisplayEnvironment::OfThisProcess() {
#ifdef FLONK_X11
  return {EnvironmentVariable("SDL_VIDEODRIVER"), EnvironmentVariable("DISPLAY"),
          EnvironmentVariable("WAYLAND_DISPLAY"), EnvironmentVariable("WAYLAND_SOCKET"),
          EnvironmentVariable("XDG_RUNTIME_DIR")};
#else
  // Wine hands its DISPLAY on to Windows programs, where it names nothing of theirs.
  return {EnvironmentVariable("SDL_VIDEODRIVER"), "", "", "", "", false};
#endif
}

bool NamesDriver(std::string_view list, std::string_view driver) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    if (SameName(list.substr(0, comma), driver)) return true;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return false;
}

bool IsInvisibleDriver(std::string_view driver) {
  return SameName(driver, "offscreen") || SameName(driver, "dummy");
}

std::string VisibleDrivers(std::span<const std::string> available, const DisplayEnvironment& env) {
  std::string list;
  for (const std::string& driver : available) {
    if (IsInvisibleDriver(driver)) continue;
    if (SameName(driver, "wayland") && !WaylandCanBeNamed(env)) continue;
    if (!list.empty()) list += ',';
    list += driver;
  }
  return list;
}

namespace {

// What the environment tells of why there is no display; empty when it tells nothing.
std::string EnvironmentHint(const DisplayEnvironment& env) {
  // A driver the user named comes first: it may need no display variable at all.
  if (!env.videoDriver.empty()) {
    return "the video driver that SDL_VIDEODRIVER=" + env.videoDriver + " names cannot be used";
  }
  if (!env.namedByVariables) return "";
  if (env.display.empty() && env.waylandDisplay.empty()) {
    return "no display found (DISPLAY is not set)";
  }
  std::string where;
  if (!env.display.empty()) where = "DISPLAY=" + env.display;
  if (!env.waylandDisplay.empty()) {
    where += (where.empty() ? "" : ", ") + ("WAYLAND_DISPLAY=" + env.waylandDisplay);
  }
  return "no display could be reached (" + where + ")";
}

}  // namespace

std::string NoDisplayCause(const DisplayEnvironment& env, std::string_view sdlReason) {
  const std::string hint = EnvironmentHint(env);
  if (sdlReason.empty()) return hint.empty() ? "SDL has no video driver for a display" : hint;
  if (hint.empty()) return std::string(sdlReason);
  return hint + ": " + std::string(sdlReason);
}

SdlVideo::SdlVideo() {
  const DisplayEnvironment env = DisplayEnvironment::OfThisProcess();
  if (env.videoDriver.empty()) {
    std::vector<std::string> available;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
      available.emplace_back(SDL_GetVideoDriver(i));
    const std::string drivers = VisibleDrivers(available, env);
    if (drivers.empty()) CannotOpenWindow(NoDisplayCause(env, ""));
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_OVERRIDE);
  }
  SDL_SetHint(SDL_HINT_APP_NAME, kGameTitle);
  // Windows: the window's pixels are the screen's on a scaled display. The manifest asks for it
  // from the start; this is the same request (per monitor, v2 where there is one), made by SDL
  // should the manifest have been lost. SDL_HINT_WINDOWS_DPI_SCALING is not the same: it
  // would measure the window in points instead of pixels.
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
#ifdef FLONK_X11
  IgnoreWakeupsOfDestroyedWindows();
#endif
  const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
  const std::string reason = started ? "" : SdlReason();
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // hints outlive SDL_Quit; the next start reads afresh
  if (!started) CannotOpenWindow(NoDisplayCause(env, reason));
  // SDL may still have ended up on an invisible driver that nobody asked for.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || (IsInvisibleDriver(driver) && !NamesDriver(env.videoDriver, driver))) {
    SDL_Quit();
    CannotOpenWindow(NoDisplayCause(env, ""));
  }
}

SdlVideo::~SdlVideo() {
  SDL_Quit();
}

}  // namespace flonk
