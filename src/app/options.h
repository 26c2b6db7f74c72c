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
  std::string error;  // UsageError: what was wrong, for the line above the usage
};

// The arguments after the program's name.
ParsedOptions ParseOptions(std::span<const std::string_view> args);

// The usage text, several lines, each ending in a line end.
std::string UsageText();

}  // namespace flonk
