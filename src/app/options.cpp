#include "app/options.h"

#include <charconv>
#include <utility>

namespace flonk {

namespace {

constexpr int kMaxScale = 100;

bool ParseScale(std::string_view text, int& scale) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return false;
  if (value < 1 || value > kMaxScale) return false;
  scale = value;
  return true;
}

// An argument as the error message shows it: between quotes, on one line, with control
// characters written as \xHH so that a stray line end or escape cannot break the terminal's line.
std::string Quoted(std::string_view arg) {
  std::string text = "'";
  for (const char c : arg) {
    const auto code = static_cast<unsigned char>(c);
    if (code >= 0x20 && code != 0x7F) {
      text += c;
      continue;
    }
    constexpr char kHex[] = "0123456789abcdef";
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
    } else if (arg == "--no-aspect") {
      parsed.window.aspect = Aspect::Square;
    } else if (arg == "--scale" || arg.starts_with("--scale=")) {
      std::string_view value;
      if (arg != "--scale") {
        value = arg.substr(8);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        return UsageError("--scale needs a number");
      }
      if (!ParseScale(value, parsed.window.scale)) {
        return UsageError("--scale takes a whole number from 1 to " + std::to_string(kMaxScale) +
                          ", not " + Quoted(value));
      }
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
  if (int{!parsed.record.empty()} + int{!parsed.play.empty()} + int{!parsed.verify.empty()} > 1) {
    return UsageError("--record, --play and --verify go one at a time");
  }
  return parsed;
}

std::string UsageText() {
  return "usage: flonk [--fullscreen] [--scale N] [--no-aspect] [--record FILE | --no-record]\n"
         "             [--play FILE] [--verify FILE]\n"
         "  --fullscreen  start in fullscreen (Alt+Enter switches at any time)\n"
         "  --scale N     window of N times the picture (default: the largest that fits)\n"
         "  --no-aspect   square pixels instead of the 4:3 picture of a VGA monitor\n"
         "  --record FILE keep this run as a replay in FILE (else it is the last run kept)\n"
         "  --no-record   keep no replay of this run\n"
         "  --play FILE   play a replay in the window\n"
         "  --verify FILE play a replay without a window and check its result\n"
         "  --help        show this text\n"
         "  --version     show the version\n";
}

}  // namespace flonk
