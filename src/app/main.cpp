// The game on an SDL window. The options only change how the window shows it.
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/program.h"
#include "host/sdl/saved_settings.h"
#include "host/sdl/sdl_errors.h"
#include "host/sdl/sdl_host.h"
#include "host/sdl/tell_user.h"
#include "screen/facility.h"

namespace {

// Opens the window and runs the game to its end; the window closes before the status is
// returned, and what the player changed in it is kept for the next run.
int RunInWindow(const flonk::ParsedOptions& parsed) {
  flonk::SavedSettings saved =
      parsed.defaults ? flonk::SavedSettings() : flonk::SavedSettings::InSettingsFolder();
  const flonk::Settings start = flonk::SettingsForRun(parsed, saved.Values());
  flonk::Settings end;
  int status = 0;
  {
    flonk::SdlErrors errors;
    flonk::SdlHost host(start.window, errors, start.volume);
    flonk::ScreenFacility screen(host);
    status = flonk::RunProgramToEnd(screen);
    end = host.Chosen();
  }
  saved.Keep(flonk::ChangedInRun(saved.Values(), start, end));
  return status;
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
    return RunInWindow(parsed);
  } catch (const std::exception& error) {
    flonk::TellUser(error.what());
    return 1;
  }
}
