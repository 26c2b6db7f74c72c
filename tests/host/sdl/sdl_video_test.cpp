/*
 * Checks how a video driver is chosen and how a failure to get one is explained. NamesDriver,
 * VisibleDrivers and NoDisplayCause are given their lists and environment as arguments, so their
 * cases need no real display. The last test starts SDL through SdlVideo with a driver name that
 * does not exist, and expects the same kind of explanation inside the exception.
 */
#include "host/sdl/sdl_video.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "environment.h"

namespace flonk {
namespace {

// The list is split at commas and whole names are compared without regard to case: "X11" names
// x11, but "dummyish" does not name dummy. An empty list names nothing.
TEST(NamesDriver, FindsANameInTheList) {
  EXPECT_TRUE(NamesDriver("dummy", "dummy"));
  EXPECT_TRUE(NamesDriver("x11,offscreen", "offscreen"));
  EXPECT_TRUE(NamesDriver("X11", "x11"));
  EXPECT_FALSE(NamesDriver("", "dummy"));
  EXPECT_FALSE(NamesDriver("x11", "offscreen"));
  EXPECT_FALSE(NamesDriver("dummyish", "dummy"));
}

// The result keeps the order and spelling of the available list, joined by commas. Wayland stays
// if there is a runtime directory, an absolute socket path or a handed socket; x11 stays even
// where DISPLAY is empty.
TEST(VisibleDrivers, LeavesOutInvisibleDriversAndUnreachableWayland) {
  const std::vector<std::string> available = {"x11", "wayland", "KMSDRM", "offscreen", "dummy"};
  struct Case {
    const char* what;
    DisplayEnvironment env;
    std::string expected;
  };
  const Case cases[] = {
      {"a desktop session", {"", ":0", "", "", "/run/user/1000"}, "x11,wayland,KMSDRM"},
      {"no runtime directory", {"", ":0", "", "", ""}, "x11,KMSDRM"},
      {"wayland by absolute path", {"", "", "/tmp/wl-0", "", ""}, "x11,wayland,KMSDRM"},
      {"wayland by a handed socket", {"", "", "", "5", ""}, "x11,wayland,KMSDRM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(VisibleDrivers(available, c.env), c.expected);
  }
  // With nothing but invisible drivers the answer is an empty string.
  EXPECT_EQ(VisibleDrivers(std::vector<std::string>{"offscreen", "dummy"}, {}), "");
}

// A driver named in the environment decides the text first, then the displays named. SDL's reason
// follows after a colon if there is one. The last field, false in the Windows rows, leaves the
// environment out, so an empty reason there needs a sentence of its own.
TEST(NoDisplayCause, SaysWhatTheEnvironmentTellsThenSdlsReason) {
  struct Case {
    const char* what;
    DisplayEnvironment env;
    const char* sdlReason;
    const char* expected;
  };
  const Case cases[] = {
      {"no display named", {}, "", "no display found (DISPLAY is not set)"},
      {"no display named, SDL failed",
       {},
       "x11 not available",
       "no display found (DISPLAY is not set): x11 not available"},
      {"X11 out of reach", {"", ":7", "", "", ""}, "", "no display could be reached (DISPLAY=:7)"},
      {"X11 and Wayland out of reach",
       {"", ":7", "wayland-1", "", ""},
       "",
       "no display could be reached (DISPLAY=:7, WAYLAND_DISPLAY=wayland-1)"},
      {"a driver named, which needs no DISPLAY",
       {"kmsdrm", "", "", "", ""},
       "kmsdrm not available",
       "the video driver that SDL_VIDEODRIVER=kmsdrm names cannot be used: kmsdrm not available"},
      {"Windows: SDL's reason alone",
       {"", "", "", "", "", false},
       "No available video device",
       "No available video device"},
      {"Windows, SDL not asked",
       {"", "", "", "", "", false},
       "",
       "SDL has no video driver for a display"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(NoDisplayCause(c.env, c.sdlReason), c.expected);
  }
}

// SDL_Init itself fails: the player reads SDL's own reason, on Linux as on Windows.
TEST(SdlVideo, AFailedStartTellsSdlsReason) {
  SetEnvironment("SDL_VIDEODRIVER", "flonk-no-such-driver");
  try {
    SdlVideo video;
    // ADD_FAILURE lets the test run on to the line that unsets the variable; FAIL would return
    // before it.
    ADD_FAILURE() << "SDL started on a driver that does not exist";
  } catch (const std::runtime_error& error) {
    // The constructor's own "cannot open a window: " comes before a text of the form that the
    // kmsdrm case above expects from NoDisplayCause.
    EXPECT_STREQ(error.what(),
                 "cannot open a window: the video driver that "
                 "SDL_VIDEODRIVER=flonk-no-such-driver names cannot be used: "
                 "flonk-no-such-driver not available");
  }
  UnsetEnvironment("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace flonk
