/*
 * Tries the candidates in order; with the error_code, a path that cannot be examined is passed
 * over, not thrown on.
 */
#include "host/sdl/pictures_folder.h"

namespace flonk {

std::filesystem::path FirstFolder(std::span<const std::filesystem::path> candidates) {
  for (const std::filesystem::path& folder : candidates) {
    std::error_code error;
    if (!folder.empty() && std::filesystem::is_directory(folder, error)) return folder;
  }
  return ".";
}

}  // namespace flonk
