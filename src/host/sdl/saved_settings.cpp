/*
 * Parses the settings file once and holds on to the result, which Keep needs both to see whether a
 * value changed and as the base for the new text. An empty path turns saving off.
 */
#include "host/sdl/saved_settings.h"

#include <string>
#include <utility>

#include "host/saved_file.h"
#include "host/sdl/tell_user.h"
#include "host/sdl/user_folders.h"

namespace flonk {

namespace {

// The settings are a few lines; a file far larger is not one the game wrote.
constexpr std::uintmax_t kSettingsMostBytes = 1024 * 1024;

}  // namespace

SavedSettings::SavedSettings(std::filesystem::path file) : file_(std::move(file)) {
  const ReadFile bytes = ReadWholeFile(file_, kSettingsMostBytes);
  if (!bytes.bytes) {
    if (bytes.why == "not there") return;
    TellUser("cannot read the settings " + file_.string() + ": " + bytes.why +
             "; playing with the defaults");
    // Makes Keep return early. A file that is merely not there keeps its path, so Keep can still
    // create it.
    file_.clear();
    return;
  }
  read_ = ReadSettings(*bytes.bytes);
  for (const std::string& complaint : read_.complaints) {
    TellUser(file_.string() + ": " + complaint);
  }
}

SavedSettings SavedSettings::InSettingsFolder() {
  const std::filesystem::path folder = SettingsFolder();
  if (folder.empty()) return {};
  return SavedSettings(folder / "settings.ini");
}

void SavedSettings::Keep(const Settings& values) {
  if (file_.empty() || values == read_.values) return;
  if (const auto why = SaveFileWhole(file_, WriteSettings(read_, values))) {
    TellUser("cannot save the settings: " + *why);
    return;
  }
  // The next Keep must compare with the text now on disk; after a failed save the old text stays,
  // so a later call tries again.
  read_ = ReadSettings(WriteSettings(read_, values));
}

}  // namespace flonk
