#pragma once
// The command line. Its options only change how the window shows the game.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "host/window_options.h"

namespace flonk {

struct ParsedOptions {
  enum class Action : std::uint8_t { Run, Help, Version, UsageError };
  Action action = Action::Run;
  WindowOptions window;
  // Replays: the file to record the run into, to play in the window, or to verify without one.
  std::string record, play, verify;
  bool noRecord = false;  // not even the last run kept in the state folder
  std::string error;      // UsageError: what was wrong, for the line above the usage
};

// The arguments after the program's name.
ParsedOptions ParseOptions(std::span<const std::string_view> args);

// The usage text, several lines, each ending in a line end.
std::string UsageText();

}  // namespace flonk
