/*
 * Works out where the user-dirs.dirs file lies and picks the pictures folder out of its text. The
 * text is taken line by line: one helper unquotes the value of a matching line, the other turns
 * that value into a path, and a line that fails either step is passed over.
 */
#include "host/user_dirs.h"

#include <algorithm>
#include <string>
#include <system_error>

namespace flonk {

namespace {

constexpr std::string_view kPicturesName = "XDG_PICTURES_DIR";
constexpr std::string_view kHome = "$HOME";
constexpr std::string_view kBlanks = " \t";

// The value of one line NAME="value" when NAME is the pictures folder's.
std::optional<std::string> PicturesValue(std::string_view line) {
  // On a line of blanks the search gives npos; the minimum cuts that to the line's size, as
  // removing more than there is would be undefined.
  line.remove_prefix(std::min(line.find_first_not_of(kBlanks), line.size()));
  if (!line.starts_with(kPicturesName)) return std::nullopt;
  line.remove_prefix(kPicturesName.size());
  line.remove_prefix(std::min(line.find_first_not_of(kBlanks), line.size()));
  // A longer name that merely begins the same way fails here, as its next character is not '='.
  if (!line.starts_with('=')) return std::nullopt;
  line.remove_prefix(1);
  line.remove_prefix(std::min(line.find_first_not_of(kBlanks), line.size()));
  if (!line.starts_with('"')) return std::nullopt;
  std::string value;
  for (std::size_t i = 1; i < line.size(); ++i) {
    if (line[i] == '"') return value;
    // The character after a backslash is taken as it is, so \" puts a quote into the value instead
    // of ending it.
    if (line[i] == '\\' && i + 1 < line.size()) ++i;
    value += line[i];
  }
  return std::nullopt;  // no closing quote
}

std::optional<std::filesystem::path> Folder(std::string_view value,
                                            const std::filesystem::path& home) {
  if (value.starts_with(kHome)) {
    std::string_view rest = value.substr(kHome.size());
    if (rest.empty()) return home;
    if (!rest.starts_with('/')) return std::nullopt;  // $HOMEWORK is another variable
    // The slash is dropped because joining an absolute path to `home` would discard `home`.
    return home / rest.substr(1);
  }
  if (value.starts_with('/')) return std::filesystem::path(value);
  return std::nullopt;
}

}  // namespace

std::filesystem::path UserDirsFile(std::string_view xdgConfigHome,
                                   const std::filesystem::path& home) {
  const std::filesystem::path config(xdgConfigHome);
  return (config.is_absolute() ? config : home / ".config") / "user-dirs.dirs";
}

std::optional<std::filesystem::path> PicturesDirInUserDirs(std::string_view text,
                                                           const std::filesystem::path& home) {
  std::optional<std::filesystem::path> folder;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    if (const auto value = PicturesValue(text.substr(0, end))) {
      // Only a usable folder replaces the one found before; a later relative path leaves it
      // standing.
      if (auto named = Folder(*value, home)) folder = std::move(named);
    }
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  return folder;
}

}  // namespace flonk
