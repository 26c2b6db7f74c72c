// The pictures folder on a Linux desktop. Sessions rarely export XDG_PICTURES_DIR, so the
// user-dirs file that desktop programs read comes after it, then ~/Pictures. A folder that the
// environment names is taken as it is: the user pointed F12 there on purpose.
#include <fstream>
#include <sstream>
#include <vector>

#include "host/sdl/environment.h"
#include "host/sdl/pictures_folder.h"
#include "host/user_dirs.h"

namespace flonk {

std::filesystem::path PicturesFolder() {
  const std::string asked = EnvironmentVariable("XDG_PICTURES_DIR");
  if (!asked.empty()) return asked;
  const std::string home = EnvironmentVariable("HOME");
  std::vector<std::filesystem::path> candidates;
  if (!home.empty()) {
    std::ifstream file(UserDirsFile(EnvironmentVariable("XDG_CONFIG_HOME"), home));
    std::ostringstream text;
    text << file.rdbuf();
    if (auto named = PicturesDirInUserDirs(text.str(), home)) candidates.push_back(*named);
    candidates.push_back(std::filesystem::path(home) / "Pictures");
  }
  return FirstFolder(candidates);
}

}  // namespace flonk
