// The SDL host on SDL's invisible drivers: no display needed. Events are put into SDL's queue
// as the window would receive them.
#include "host/sdl/sdl_host.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "environment.h"
#include "only_window.h"
#include "screen/bios_keys.h"

namespace flonk {
namespace {

using namespace std::chrono_literals;

// Must run before a host is made, because SDL reads both variables when it starts video and audio.
void UseDriver(const char* driver) {
  SetEnvironment("SDL_VIDEODRIVER", driver);
  // Nothing of a real session may leak in: no beep device, no sound server.
  SetEnvironment("SDL_AUDIODRIVER", "dummy");
}

SDL_Event KeyDown(SDL_Keycode key, SDL_Scancode scan, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.repeat = repeat;
  event.key.keysym.scancode = scan;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  return event;
}

// Built from a press, so only the type and state differ; no modifier is set.
SDL_Event KeyUp(SDL_Keycode key, SDL_Scancode scan) {
  SDL_Event event = KeyDown(key, scan);
  event.type = SDL_KEYUP;
  event.key.state = SDL_RELEASED;
  return event;
}

SDL_Event AltDown(Uint8 repeat = 0) {
  return KeyDown(SDLK_LALT, SDL_SCANCODE_LALT, KMOD_LALT, repeat);
}

SDL_Event AltUp() {
  return KeyUp(SDLK_LALT, SDL_SCANCODE_LALT);
}

SDL_Event AltEnter(Uint8 repeat = 0) {
  return KeyDown(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, repeat);
}

// SDL_strlcpy cuts a text that is too long for the event's fixed buffer and still ends it with a
// null.
SDL_Event Text(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  SDL_strlcpy(event.text.text, utf8, sizeof event.text.text);
  return event;
}

SDL_Event OfType(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event event = OfType(SDL_WINDOWEVENT);
  event.window.event = what;
  return event;
}

// Turns an event into text so that whole sequences can be compared as lists of strings. A key
// becomes its two numbers, so character 97 with scan 30 reads "key 97/30"; a KeyDown shows no key.
std::string Describe(const HostEvent& event) {
  switch (event.kind) {
    case HostEvent::Kind::KeyDown:
      return "down";
    case HostEvent::Kind::Key:
      return "key " + std::to_string(event.key.character) + "/" + std::to_string(event.key.scan);
    case HostEvent::Kind::Quit:
      return "quit";
  }
  return "?";
}

// What Describe gives for the press of `key`.
std::string Pressed(BiosKey key) {
  return Describe({HostEvent::Kind::Key, key});
}

// Chooses the driver before the host that is made after it.
struct Driver {
  explicit Driver(const char* name) { UseDriver(name); }
};

class SdlHostTest : public testing::Test {
 protected:
  // Everything the host gives for these SDL events.
  std::vector<std::string> EventsFor(std::initializer_list<SDL_Event> events) {
    // All events are queued before the first poll, so the host meets them with their successors
    // already waiting.
    for (SDL_Event event : events) SDL_PushEvent(&event);
    std::vector<std::string> seen;
    while (const auto event = host.PollEvent()) seen.push_back(Describe(*event));
    return seen;
  }

  // Members are made in this order and destroyed in reverse: the driver has to be chosen before
  // the host starts SDL, and errors has to outlive the host that was given it.
  Driver driver{"dummy"};
  SdlErrors errors;
  SdlHost host{WindowOptions{}, errors};
};

TEST_F(SdlHostTest, ShowsAFrameWaitsAndCloses) {
  Pixels frame{};
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i);
  host.Show(frame);
  // Deadlines are points on the host's own clock, not durations, so they are built from Elapsed().
  const Micros deadline = host.Elapsed() + 5ms;
  host.WaitUntil(deadline);
  EXPECT_GE(host.Elapsed(), deadline);
  host.Show(Pixels{});
  host.WaitUntil(host.Elapsed() + 2ms);
}

// The keys themselves are the shared table's (sdl_keys_test.cpp); here is what is the queue's
// own: a key and its text as two events of it, and what only SDL sends.
TEST_F(SdlHostTest, TakesEventsFromSdlsQueue) {
  struct Case {
    const char* what;
    std::initializer_list<SDL_Event> events;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a letter and its text, one after the other",
       {KeyDown(SDLK_a, SDL_SCANCODE_A), Text("a")},
       {"down", Pressed(Key::Character('a'))}},
      {"Alt+Enter, with the text some systems send for it",
       {AltDown(), AltEnter(), Text("\r"), KeyUp(SDLK_RETURN, SDL_SCANCODE_RETURN), AltUp()},
       {}},
      {"window events give nothing",
       {WindowEvent(SDL_WINDOWEVENT_EXPOSED), WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED)},
       {}},
      {"closing the window", {OfType(SDL_QUIT)}, {"quit"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(EventsFor(c.events), c.expected);
  }
}

TEST_F(SdlHostTest, WaitEndsAtAKeyLongBeforeTheDeadline) {
  SDL_Event event = KeyDown(SDLK_SPACE, SDL_SCANCODE_SPACE);
  SDL_PushEvent(&event);
  // The deadline is so far off that the comparison below can fail only if the key did not end the
  // wait.
  const Micros deadline = host.Elapsed() + 60s;
  host.WaitUntil(deadline);
  EXPECT_LT(host.Elapsed(), deadline);
  // The wait must not swallow the event that ended it; it is still there to be polled.
  const auto first = host.PollEvent();
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->kind, HostEvent::Kind::KeyDown);
}

TEST_F(SdlHostTest, AltDownEndsAWaitOnlyOnceNoEnterCanFollow) {
  SDL_Event event = AltDown();
  SDL_PushEvent(&event);
  const Micros shortDeadline = host.Elapsed() + 20ms;
  // An Enter could still follow and make this Alt+Enter, so the press is held back: the wait runs
  // its full time and the poll gives nothing.
  host.WaitUntil(shortDeadline);
  EXPECT_GE(host.Elapsed(), shortDeadline);
  EXPECT_FALSE(host.PollEvent().has_value());

  // The release settles that Alt was pressed alone. Now the held-back press ends the wait and
  // comes out as a single "down"; the release adds no event of its own.
  event = AltUp();
  SDL_PushEvent(&event);
  const Micros deadline = host.Elapsed() + 10s;
  host.WaitUntil(deadline);
  EXPECT_LT(host.Elapsed(), deadline);
  const auto down = host.PollEvent();
  ASSERT_TRUE(down.has_value());
  EXPECT_EQ(down->kind, HostEvent::Kind::KeyDown);
  EXPECT_FALSE(host.PollEvent().has_value());
}

bool IsFullscreen(SDL_Window* window) {
  // SDL's desktop fullscreen flag includes the SDL_WINDOW_FULLSCREEN bit, so this holds for both
  // kinds of fullscreen.
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// A window manager applies a switch late: the window still reads windowed when the second
// Alt+Enter comes, which must still end windowed.
TEST_F(SdlHostTest, AltEnterTogglesWhatWasAskedForNotTheLateFlags) {
  SDL_Window* window = OnlyWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(EventsFor({AltEnter()}).empty());
  EXPECT_TRUE(IsFullscreen(window));
  SDL_SetWindowFullscreen(window, 0);  // not applied yet, as far as the flags tell
  // A host that went by the window's flags would see a windowed window here and switch to
  // fullscreen again.
  EXPECT_TRUE(EventsFor({AltEnter()}).empty());
  EXPECT_FALSE(IsFullscreen(window));
  // An even number of presses ends where it began; a single lost or doubled switch would leave the
  // window fullscreen.
  for (int press = 0; press < 10; ++press) EventsFor({AltEnter()});
  EXPECT_FALSE(IsFullscreen(window));
}

TEST_F(SdlHostTest, WindowEventsDoNotEndAWait) {
  SDL_Event event = WindowEvent(SDL_WINDOWEVENT_EXPOSED);
  SDL_PushEvent(&event);
  // The frame is shown while the expose event is still queued, so the wait has both to deal with
  // and must still last until its deadline.
  host.Show(Pixels{});
  const Micros deadline = host.Elapsed() + 20ms;
  host.WaitUntil(deadline);
  EXPECT_GE(host.Elapsed(), deadline);
  EXPECT_FALSE(host.PollEvent().has_value());
}

TEST_F(SdlHostTest, ClockStartsAtATimeOfDayAndRunsOn) {
  EXPECT_GE(host.StartTimeOfDay(), 0us);
  // The start is a time within one day, so it stays below 24 hours.
  EXPECT_LT(host.StartTimeOfDay(), Micros{24h});
  const Micros before = host.Elapsed();
  host.WaitUntil(before + 1ms);
  EXPECT_GE(host.Elapsed(), before + 1ms);
}

// SDL's dummy sound driver plays into nothing: the beep opens sound at the first beep only, and
// says nothing on stderr.
TEST_F(SdlHostTest, OpensSoundAtTheFirstBeep) {
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "before any beep";
  testing::internal::CaptureStderr();
  host.Beep();
  host.Beep();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "after a beep";
}

// F12 on a desktop whose session names no pictures folder in the environment, in a home of
// the case's making; the game runs in a folder of its own inside it.
struct ScreenshotHome {
  const char* what;
  std::vector<std::pair<const char*, const char*>> files;  // path in the home, text
  // Made before the key is pressed; a folder that is named but not listed here does not exist.
  std::vector<const char*> folders;
  const char* configHome;  // XDG_CONFIG_HOME in the home, or unset
  const char* expected;    // the folder in the home that gets the picture
};

TEST_F(SdlHostTest, F12SavesWhereTheDesktopKeepsPictures) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: Windows names its pictures folder itself";
#endif
  namespace fs = std::filesystem;
  // Where two folders exist, the wrong one is there as bait: "Pictures" shows whether the
  // user-dirs file was ignored, and "Bilder" whether XDG_CONFIG_HOME was. With no pictures folder
  // the picture goes to the current folder.
  const ScreenshotHome cases[] = {
      {"a German desktop",
       {{".config/user-dirs.dirs",
         "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"}},
       {"Bilder", "Pictures"},
       nullptr,
       "Bilder"},
      {"the user-dirs file where XDG_CONFIG_HOME says",
       {{"settings/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n"},
        {".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"}},
       {"Fotos", "Bilder"},
       "settings",
       "Fotos"},
      {"no user-dirs file", {}, {"Pictures"}, nullptr, "Pictures"},
      {"no pictures folder at all", {}, {}, nullptr, "cwd"},
  };
  // The current folder and HOME belong to the whole process, so both are remembered here and put
  // back for the tests that follow.
  const fs::path before = fs::current_path();
  const std::string realHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
  for (const ScreenshotHome& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path home =
        fs::temp_directory_path() / ("sdl_host_home_" + std::to_string(::getpid()));
    fs::create_directories(home / "cwd");
    for (const auto& [path, text] : c.files) {
      // An ofstream creates no folders, so the file's parent has to be there first.
      fs::create_directories((home / path).parent_path());
      std::ofstream(home / path) << text;
    }
    for (const char* folder : c.folders) fs::create_directories(home / folder);
    SetEnvironment("HOME", home.string());
    // A value from the real session would point outside the made-up home.
    UnsetEnvironment("XDG_PICTURES_DIR");
    if (c.configHome != nullptr) {
      SetEnvironment("XDG_CONFIG_HOME", (home / c.configHome).string());
    } else {
      UnsetEnvironment("XDG_CONFIG_HOME");
    }
    fs::current_path(home / "cwd");

    testing::internal::CaptureStderr();
    // The fixture made the host before HOME was changed, so the folder has to be looked up when
    // the key is pressed. The returned events are not needed.
    EventsFor({KeyDown(SDLK_F12, SDL_SCANCODE_F12)});
    const std::string told = testing::internal::GetCapturedStderr();
    // Leaves the home before it is deleted, and before an assertion can end the test early.
    fs::current_path(before);

    std::vector<fs::path> shots;
    // Searches the whole home, so a picture in the wrong folder or a second one is found as well.
    for (const auto& entry : fs::recursive_directory_iterator(home)) {
      if (entry.path().extension() == ".png") shots.push_back(entry.path());
    }
    ASSERT_EQ(shots.size(), 1u) << told;
    EXPECT_EQ(shots[0].parent_path(), home / c.expected) << told;
    // Every case uses the same path, since the process id does not change; a picture left here
    // would be counted in the next case.
    fs::remove_all(home);
  }
  SetEnvironment("HOME", realHome);
}

TEST(SdlHostDisplay, RefusesTheInvisibleFallback) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: Windows has its display whatever DISPLAY names";
#endif
  UnsetEnvironment("SDL_VIDEODRIVER");
  UnsetEnvironment("WAYLAND_DISPLAY");
  UnsetEnvironment("WAYLAND_SOCKET");
  UnsetEnvironment("XDG_RUNTIME_DIR");
  SetEnvironment("DISPLAY", ":987654");
  try {
    SdlErrors errors;
    SdlHost host{WindowOptions{}, errors};
    FAIL() << "a window without a display";
  } catch (const std::runtime_error& error) {
    // SDL's reason may follow, which names the drivers this SDL has.
    const std::string told = error.what();
    EXPECT_TRUE(
        told.starts_with("cannot open a window: no display could be reached (DISPLAY=:987654)"))
        << told;
  }
}

TEST(SdlHostDisplay, AnInvisibleDriverAskedForByNameWorks) {
  UseDriver("offscreen");
  SdlErrors errors;
  SdlHost host{WindowOptions{true, 2, Aspect::Square}, errors};
  EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
  SDL_Window* window = OnlyWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u) << "as the options ask";
}

}  // namespace
}  // namespace flonk
