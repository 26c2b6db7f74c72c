// The pictures folder on Windows: the known folder the shell names (it follows the user's
// choice of place and the system's language), else the current folder.
#include <shlobj.h>
#include <windows.h>

#include <vector>

#include "host/sdl/pictures_folder.h"

namespace flonk {

std::filesystem::path PicturesFolder() {
  std::vector<std::filesystem::path> candidates;
  PWSTR known = nullptr;
  // Without KF_FLAG_CREATE: a screenshot never makes a Pictures folder of its own.
  if (SHGetKnownFolderPath(FOLDERID_Pictures, 0, nullptr, &known) == S_OK) {
    candidates.emplace_back(known);
  }
  CoTaskMemFree(known);
  return FirstFolder(candidates);
}

}  // namespace flonk
