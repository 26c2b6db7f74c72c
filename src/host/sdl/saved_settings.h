#pragma once
// settings.ini in the game's settings folder (user_folders.h): read once at the start and
// written at the end of the run, and then only when the player changed something. Neither ever
// stops the game: a file that cannot be read or used is one line on stderr and the defaults
// stand for what it did not say; one that could not be read is never written over.
#include <filesystem>

#include "host/settings.h"

namespace flonk {

class SavedSettings {
 public:
  // No file: the defaults, and nothing kept (--defaults, or a system with no place for it).
  SavedSettings() = default;
  // Reads `file`, telling the user what it could not use.
  explicit SavedSettings(std::filesystem::path file);
  // The file in the settings folder of this system.
  static SavedSettings InSettingsFolder();

  const Settings& Values() const { return read_.values; }
  // Writes `values` into the file, keeping its other lines, unless they are what it holds.
  void Keep(const Settings& values);

 private:
  std::filesystem::path file_;  // empty: nothing is written
  SettingsText read_;
};

}  // namespace flonk
