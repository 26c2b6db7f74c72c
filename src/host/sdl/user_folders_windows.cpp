// The known folders the shell names, which follow the user's choice of place; read as the
// shell gives them, in UTF-16, so that a user name of any letters is kept.
#include <shlobj.h>
#include <windows.h>

#include "host/sdl/user_folders.h"

namespace flonk {

namespace {

std::filesystem::path GameFolderIn(const KNOWNFOLDERID& id) {
  std::filesystem::path folder;
  PWSTR known = nullptr;
  if (SHGetKnownFolderPath(id, 0, nullptr, &known) == S_OK) folder = std::filesystem::path(known);
  CoTaskMemFree(known);
  return folder.empty() ? folder : folder / "flonk";
}

}  // namespace

std::filesystem::path SettingsFolder() {
  return GameFolderIn(FOLDERID_RoamingAppData);
}

std::filesystem::path StateFolder() {
  return GameFolderIn(FOLDERID_LocalAppData);
}

}  // namespace flonk
