// The game on an SDL window. The options only change how the window shows it.
#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/program.h"
#include "host/sdl/sdl_host.h"
#include "screen/facility.h"

namespace {

// Runs the game to its end; the window closes before the status is returned.
int Play(const flonk::WindowOptions& window) {
  flonk::SdlHost host(window);
  flonk::ScreenFacility screen(host);
  return flonk::RunProgramToEnd(screen);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const flonk::ParsedOptions parsed = flonk::ParseOptions(args);
  switch (parsed.action) {
    case flonk::ParsedOptions::Action::Help:
      std::cout << flonk::UsageText();
      return 0;
    case flonk::ParsedOptions::Action::Version:
      std::cout << "flonk " FLONK_VERSION "\n";
      return 0;
    case flonk::ParsedOptions::Action::UsageError:
      std::cerr << "flonk: " << parsed.error << "\n" << flonk::UsageText();
      return 2;
    case flonk::ParsedOptions::Action::Run:
      break;
  }
  try {
    return Play(parsed.window);
  } catch (const std::exception& error) {
    std::cerr << "flonk: " << error.what() << "\n";
    return 1;
  }
}
