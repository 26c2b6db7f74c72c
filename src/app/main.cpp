// The game on an SDL window. The options only change how the window shows it.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/program.h"
#include "host/sdl/sdl_errors.h"
#include "host/sdl/sdl_host.h"
#include "host/sdl/tell_user.h"
#include "screen/facility.h"

namespace {

// Opens the window and runs the game to its end; the window closes before the status is
// returned.
int RunInWindow(const flonk::WindowOptions& window) {
  flonk::SdlErrors errors;
  flonk::SdlHost host(window, errors);
  flonk::ScreenFacility screen(host);
  return flonk::RunProgramToEnd(screen);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const flonk::ParsedOptions parsed = flonk::ParseOptions(args);
  switch (parsed.action) {
    case flonk::ParsedOptions::Action::Help:
      flonk::AnswerUser(flonk::UsageText());
      return 0;
    case flonk::ParsedOptions::Action::Version:
      flonk::AnswerUser("flonk " FLONK_VERSION "\n");
      return 0;
    case flonk::ParsedOptions::Action::UsageError:
      flonk::TellUser(parsed.error + "\n" + flonk::UsageText());
      return 2;
    case flonk::ParsedOptions::Action::Run:
      break;
  }
  try {
    return RunInWindow(parsed.window);
  } catch (const std::exception& error) {
    flonk::TellUser(error.what());
    return 1;
  }
}
