#pragma once
// SDL's video started on a display the player can see. Left to itself, SDL falls back to an
// invisible driver when no display can be reached; the game refuses that, unless the user
// named such a driver.
#include <span>
#include <string>
#include <string_view>

namespace flonk {

// The window's title, and the name SDL gives the program to the system (for the sound server's
// list, for one).
inline constexpr const char* kGameTitle = "Flonk zur Quapp";

// The environment variables through which SDL and the display libraries find a display.
struct DisplayEnvironment {
  std::string videoDriver;  // SDL_VIDEODRIVER; empty when unset
  std::string display;      // DISPLAY
  std::string waylandDisplay;
  std::string waylandSocket;
  std::string xdgRuntimeDir;
  // Whether the display is named by the variables above, as X11's and Wayland's are; Windows
  // has its own, and none of them says why it cannot be had.
  bool namedByVariables = true;

  static DisplayEnvironment OfThisProcess();
};

// Whether a comma-separated list of driver names, as SDL_VIDEODRIVER holds, names `driver`.
bool NamesDriver(std::string_view list, std::string_view driver);

// Whether the driver shows nothing on any screen.
bool IsInvisibleDriver(std::string_view driver);

// The drivers SDL is to try, in its own order, as a comma-separated list: without the
// invisible ones, and without Wayland where no compositor can be named (its library would
// complain on stderr about it).
std::string VisibleDrivers(std::span<const std::string> available, const DisplayEnvironment& env);

// Why no window can be opened, in words for the player: what the environment tells of it, where
// it tells anything, then SDL's own reason, where SDL was asked and failed (`sdlReason` is
// empty when it was not).
std::string NoDisplayCause(const DisplayEnvironment& env, std::string_view sdlReason);

// SDL initialised with video on a visible display (or the one SDL_VIDEODRIVER names); the
// destructor shuts SDL down. Throws std::runtime_error with the cause otherwise.
class SdlVideo {
 public:
  SdlVideo();
  ~SdlVideo();
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

}  // namespace flonk
