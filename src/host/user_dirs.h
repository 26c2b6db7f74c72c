#pragma once
// Where a Linux desktop keeps the user's pictures: the folders that the user-dirs.dirs file
// names, in the language of the desktop ("~/Bilder" on a German one). Reads no environment;
// what it needs of it is handed in.
#include <filesystem>
#include <optional>
#include <string_view>

namespace flonk {

// The user-dirs.dirs file: in `xdgConfigHome` when that is an absolute path, else in
// `home`/.config.
std::filesystem::path UserDirsFile(std::string_view xdgConfigHome,
                                   const std::filesystem::path& home);

// The folder that the last XDG_PICTURES_DIR line of a user-dirs.dirs text names, "$HOME" at its
// start standing for `home`; none when no line names one. A line is NAME="value", the value
// "$HOME", "$HOME/…" or an absolute path, with a backslash before a character that is to be
// taken as it is; the desktop's own tools write nothing else.
std::optional<std::filesystem::path> PicturesDirInUserDirs(std::string_view text,
                                                           const std::filesystem::path& home);

}  // namespace flonk
