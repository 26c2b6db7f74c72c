/*
 * Turns the command line into a ParsedOptions in one pass from left to right, and lays what it
 * gave over the saved settings. ParseOptions writes each value into its field and, for a setting,
 * raises the matching flag in given; SettingsForRun then copies just the flagged fields. Nothing
 * is printed here: the message about a bad argument travels back in error, with the action
 * UsageError, for the caller to show.
 */
#include "app/options.h"

#include <charconv>
#include <utility>

namespace flonk {

namespace {

constexpr int kMaxScale = 100;

// The whole text has to be the number: "12x" stops the reading at x, short of the end, and is
// refused, as is an empty text. A value too large for int fails through ec before the range is
// looked at. The caller's number is written only on success.
bool ParseNumber(std::string_view text, int low, int high, int& number) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return false;
  if (value < low || value > high) return false;
  number = value;
  return true;
}

// An argument as the error message shows it: between quotes, on one line, with control
// characters written as \xHH so that a stray line end or escape cannot break the terminal's line.
std::string Quoted(std::string_view arg) {
  std::string text = "'";
  for (const char c : arg) {
    // Where char is signed, a byte from 0x80 up would be negative and count as a control
    // character; as unsigned it passes through unchanged.
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x20 && code != 0x7F) {
      text += c;
      continue;
    }
    constexpr char kHex[] = "0123456789abcdef";
    // The escape character, 0x1B, gives the digits 1 and b: \x1b.
    text += {'\\', 'x', kHex[code >> 4], kHex[code & 0xF]};
  }
  return text + "'";
}

// The parse ends with `action`: what came before it and what follows no longer count.
ParsedOptions StopWith(ParsedOptions::Action action) {
  ParsedOptions parsed;
  parsed.action = action;
  return parsed;
}

ParsedOptions UsageError(std::string message) {
  ParsedOptions parsed = StopWith(ParsedOptions::Action::UsageError);
  parsed.error = std::move(message);
  return parsed;
}

}  // namespace

ParsedOptions ParseOptions(std::span<const std::string_view> args) {
  ParsedOptions parsed;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (arg == "--help") return StopWith(ParsedOptions::Action::Help);
    if (arg == "--version") return StopWith(ParsedOptions::Action::Version);
    if (arg == "--fullscreen") {
      parsed.window.fullscreen = true;
      parsed.given.fullscreen = true;
    } else if (arg == "--no-aspect") {
      parsed.window.aspect = Aspect::Square;
      parsed.given.aspect = true;
    } else if (arg == "--defaults") {
      parsed.defaults = true;
    } else if (const bool scale = arg == "--scale" || arg.starts_with("--scale=");
               scale || arg == "--volume" || arg.starts_with("--volume=")) {
      const std::string_view name = scale ? "--scale" : "--volume";
      std::string_view value;
      if (arg != name) {
        // "--scale=3" loses the seven characters of the name and the equals sign, leaving "3";
        // "--scale=" leaves nothing, which ParseNumber refuses.
        value = arg.substr(name.size() + 1);
      } else if (i + 1 < args.size()) {
        // Stepping i here keeps the loop from reading the value as an option of its own.
        value = args[++i];
      } else {
        return UsageError(std::string(name) + " needs a number");
      }
      const int low = scale ? 1 : kVolumeOff;
      const int high = scale ? kMaxScale : kLoudest;
      if (!ParseNumber(value, low, high, scale ? parsed.window.scale : parsed.volume)) {
        return UsageError(std::string(name) + " takes a whole number from " + std::to_string(low) +
                          " to " + std::to_string(high) + ", not " + Quoted(value));
      }
      (scale ? parsed.given.scale : parsed.given.volume) = true;
    } else if (arg == "--no-record") {
      parsed.noRecord = true;
    } else if (arg == "--record" || arg == "--play" || arg == "--verify") {
      if (i + 1 == args.size()) return UsageError(std::string(arg) + " needs a file");
      std::string& file =
          arg == "--record" ? parsed.record : (arg == "--play" ? parsed.play : parsed.verify);
      file = args[++i];
    } else {
      return UsageError("unknown option " + Quoted(arg));
    }
  }
  // "--record a --play b" gives 1 + 1 + 0 and is refused. An empty file name counts as not given,
  // and --no-record is not part of the sum.
  if (int{!parsed.record.empty()} + int{!parsed.play.empty()} + int{!parsed.verify.empty()} > 1) {
    return UsageError("--record, --play and --verify go one at a time");
  }
  return parsed;
}

Settings SettingsForRun(const ParsedOptions& parsed, const Settings& saved) {
  Settings run = saved;
  // The flags are needed because a value cannot show whether it was given: --volume with kLoudest
  // leaves parsed.volume at its default, yet has to win over a quieter saved volume.
  if (parsed.given.fullscreen) run.window.fullscreen = parsed.window.fullscreen;
  if (parsed.given.scale) run.window.scale = parsed.window.scale;
  if (parsed.given.aspect) run.window.aspect = parsed.window.aspect;
  if (parsed.given.volume) run.volume = parsed.volume;
  return run;
}

std::string UsageText() {
  return "usage: flonk [--fullscreen] [--scale N] [--no-aspect] [--volume N] [--defaults]\n"
         "             [--record FILE | --no-record] [--play FILE] [--verify FILE]\n"
         "  --fullscreen  start in fullscreen (Alt+Enter switches at any time)\n"
         "  --scale N     window of N times the picture (default: the largest that fits)\n"
         "  --no-aspect   square pixels instead of the 4:3 picture of a VGA monitor\n"
         "  --volume N    the beep from 0 (off) to 5 (the loudest; F9 turns it down)\n"
         "  --defaults    start from the defaults, not the settings file, and leave it alone\n"
         "  --record FILE keep this run as a replay in FILE (else it is the last run kept)\n"
         "  --no-record   keep no replay of this run\n"
         "  --play FILE   play a replay in the window\n"
         "  --verify FILE play a replay without a window and check its result\n"
         "  --help        show this text\n"
         "  --version     show the version\n";
}

}  // namespace flonk
