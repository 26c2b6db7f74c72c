/*
 * Checks how a driver list is searched for a name, which of the available drivers count as able to
 * show a picture in a given environment, and the words that explain a missing display.
 */
#include "host/sdl/sdl_video.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flonk {
namespace {

// Entries are compared whole and without regard to case: "X11" matches "x11", but "dummyish" does
// not match "dummy".
TEST(NamesDriver, FindsANameInTheList) {
  EXPECT_TRUE(NamesDriver("dummy", "dummy"));
  EXPECT_TRUE(NamesDriver("x11,offscreen", "offscreen"));
  EXPECT_TRUE(NamesDriver("X11", "x11"));
  EXPECT_FALSE(NamesDriver("", "dummy"));
  EXPECT_FALSE(NamesDriver("x11", "offscreen"));
  EXPECT_FALSE(NamesDriver("dummyish", "dummy"));
}

TEST(VisibleDrivers, LeavesOutInvisibleDriversAndUnreachableWayland) {
  const std::vector<std::string> available = {"x11", "wayland", "KMSDRM", "offscreen", "dummy"};
  struct Case {
    const char* what;
    DisplayEnvironment env;
    std::string expected;
  };
  // A Wayland display name, a handed socket or a runtime directory is each enough to keep wayland.
  // With only DISPLAY set it drops out.
  const Case cases[] = {
      {"a desktop session", {"", ":0", "", "", "/run/user/1000"}, "x11,wayland,KMSDRM"},
      {"no runtime directory", {"", ":0", "", "", ""}, "x11,KMSDRM"},
      {"wayland by absolute path", {"", "", "/tmp/wl-0", "", ""}, "x11,wayland,KMSDRM"},
      {"wayland by a handed socket", {"", "", "", "5", ""}, "x11,wayland,KMSDRM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The joined string also fixes order and spelling, so "KMSDRM" stays in capitals.
    EXPECT_EQ(VisibleDrivers(available, c.env), c.expected);
  }
  EXPECT_EQ(VisibleDrivers(std::vector<std::string>{"offscreen", "dummy"}, {}), "");
}

TEST(NoDisplayCause, SaysWhatIsMissing) {
  EXPECT_EQ(NoDisplayCause({}), "no display found (DISPLAY is not set)");
  EXPECT_EQ(NoDisplayCause({"", ":7", "", "", ""}), "no display could be reached (DISPLAY=:7)");
  EXPECT_EQ(NoDisplayCause({"", ":7", "wayland-1", "", ""}),
            "no display could be reached (DISPLAY=:7, WAYLAND_DISPLAY=wayland-1)");
  EXPECT_NE(NoDisplayCause({"kmsdrm", ":7", "", "", ""}).find("SDL_VIDEODRIVER=kmsdrm"),
            std::string::npos);
}

}  // namespace
}  // namespace flonk
