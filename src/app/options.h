#pragma once
// The command line. Its options only change how the window shows the game.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/settings.h"
#include "host/window_options.h"

namespace flonk {

struct ParsedOptions {
  enum class Action : std::uint8_t { Run, Help, Version, UsageError };
  Action action = Action::Run;
  WindowOptions window;
  int volume = kLoudest;
  bool defaults = false;  // --defaults: the settings file is neither read nor written
  // The settings the command line gave, which count for this run over the settings file's.
  struct Given {
    bool fullscreen = false;
    bool scale = false;
    bool aspect = false;
    bool volume = false;
  } given;
  // Replays: the file to record the run into, to play in the window, or to verify without one.
  std::string record, play, verify;
  bool noRecord = false;  // not even the last run kept in the state folder
  std::string error;      // UsageError: what was wrong, for the line above the usage
};

// The arguments after the program's name.
ParsedOptions ParseOptions(std::span<const std::string_view> args);

// The settings of this run: what the command line gave, and the rest from `saved`.
Settings SettingsForRun(const ParsedOptions& parsed, const Settings& saved);

// The usage text, several lines, each ending in a line end.
std::string UsageText();

}  // namespace flonk
