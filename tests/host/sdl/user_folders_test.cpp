/*
 * Checks which folders SettingsFolder and StateFolder give for different Linux sessions. Each row
 * of a table is put into the real process environment through Set, and then both functions are
 * called, so they have to read the variables afresh each time. KeptVariables saves the variables
 * before the first row and restores them when the test ends.
 */
#include "host/sdl/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "environment.h"

namespace flonk {
namespace {

// The environment of a Linux session, and the folders it gives.
struct Session {
  const char* name;
  const char* home;  // nullptr: unset
  const char* configHome;
  const char* stateHome;
  const char* settings;  // expected; "" for none
  const char* state;
};

// The session's variables as they were, put back after the test.
class KeptVariables {
 public:
  KeptVariables() {
    for (int i = 0; i < 3; ++i) {
      // The value is copied, as the pointer from getenv may not outlive a later change of the
      // variable. An unset variable leaves the optional empty, which keeps it apart from one set
      // to "".
      if (const char* value = std::getenv(kNames[i])) kept_[i] = value;
    }
  }
  ~KeptVariables() {
    for (int i = 0; i < 3; ++i) {
      if (kept_[i]) {
        SetEnvironment(kNames[i], *kept_[i]);
      } else {
        UnsetEnvironment(kNames[i]);
      }
    }
  }

 private:
  // kNames and kept_ share their index, so another variable means changing both sizes and both
  // loops.
  static constexpr const char* kNames[3] = {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"};
  std::optional<std::string> kept_[3];
};

// nullptr unsets the variable and "" sets it to nothing; the row "named but empty" needs that
// difference.
void Set(const char* variable, const char* value) {
  if (value) {
    SetEnvironment(variable, value);
  } else {
    UnsetEnvironment(variable);
  }
}

TEST(UserFolders, AreTheXdgBaseDirectoriesWithAFolderOfTheGames) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: Windows names its application data folders itself";
#endif
  const KeptVariables kept;
  const Session sessions[] = {
      {"only a home", "/home/ada", nullptr, nullptr, "/home/ada/.config/flonk",
       "/home/ada/.local/state/flonk"},
      {"both named", "/home/ada", "/cfg", "/st", "/cfg/flonk", "/st/flonk"},
      {"named but empty", "/home/ada", "", "", "/home/ada/.config/flonk",
       "/home/ada/.local/state/flonk"},
      {"named relative, which the standard ignores", "/home/ada", "cfg", "st",
       "/home/ada/.config/flonk", "/home/ada/.local/state/flonk"},
      {"no home, but named", nullptr, "/cfg", "/st", "/cfg/flonk", "/st/flonk"},
      {"no home, nothing named", nullptr, nullptr, nullptr, "", ""},
  };
  // Every row sets or unsets all three variables, so nothing is left over from the row before.
  for (const Session& s : sessions) {
    SCOPED_TRACE(s.name);
    Set("HOME", s.home);
    Set("XDG_CONFIG_HOME", s.configHome);
    Set("XDG_STATE_HOME", s.stateHome);
    // An expected "" becomes an empty path, which stands for no folder.
    EXPECT_EQ(SettingsFolder(), std::filesystem::path(s.settings));
    EXPECT_EQ(StateFolder(), std::filesystem::path(s.state));
  }
}

}  // namespace
}  // namespace flonk
