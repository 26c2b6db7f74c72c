// The game in a browser tab. The page has no command line; it shows the game as the window
// does by default.
#include <cstdio>
#include <exception>
#include <memory>

#include "app/program.h"
#include "host/web/web_host.h"
#include "screen/facility.h"

namespace {

// Runs the game to its end in the page.
int RunInPage() {
  // On the heap: the host holds a quarter megabyte of picture, much for a wasm stack.
  const auto host = std::make_unique<flonk::WebHost>();
  flonk::ScreenFacility screen(*host);
  return flonk::RunProgramToEnd(screen);
}

}  // namespace

int main() {
  int status = 1;
  try {
    status = RunInPage();
  } catch (const std::exception& error) {
    // To the browser's console; iostreams would make the wasm three times as large.
    std::fprintf(stderr, "flonk: %s\n", error.what());
  }
  flonk::ShowProgramEnded(status);
  return status;
}
