// The folders a Linux desktop keeps settings and state in: XDG_CONFIG_HOME and XDG_STATE_HOME,
// else their places under HOME. A variable that is set but empty, or not an absolute path, is
// taken as unset, as other desktop programs take it.
#include "host/sdl/environment.h"
#include "host/sdl/user_folders.h"

namespace flonk {

namespace {

std::filesystem::path GameFolderIn(const char* variable, const char* underHome) {
  const std::filesystem::path asked = EnvironmentVariable(variable);
  if (asked.is_absolute()) return asked / "flonk";
  const std::filesystem::path home = EnvironmentVariable("HOME");
  if (home.empty()) return {};
  return home / underHome / "flonk";
}

}  // namespace

std::filesystem::path SettingsFolder() {
  return GameFolderIn("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path StateFolder() {
  return GameFolderIn("XDG_STATE_HOME", ".local/state");
}

}  // namespace flonk
