// What whole screens cost the processor when nothing waits in real time: a game step, and the
// full 1,528-tick intro. Divide by the ticks to see how small a share of a 55 ms tick they use.
#include <benchmark/benchmark.h>

#include "frontend/intro.h"
#include "game/step.h"
#include "host/virtual/virtual_host.h"
#include "pictures/load_pictures.h"
#include "screen/facility.h"
#include "screen/program_end.h"

namespace flonk {
namespace {

void BM_GameStep(benchmark::State& state) {
  VirtualHost host;
  host.SetTimeLimit(std::chrono::hours(24 * 365));
  ScreenFacility screen(host);
  screen.SetScreenMode(13);
  Pictures pictures;
  LoadPictures(screen, pictures);
  GameState game;
  game.Slowness = 2.5f;  // the circle never meets the marker, so steps go on for ever
  NewGame(screen, game);
  for (auto _ : state) {
    DrawPieces(screen, game, pictures);
    GameStep(screen, game);
  }
}
BENCHMARK(BM_GameStep);

void BM_WholeIntro(benchmark::State& state) {
  for (auto _ : state) {
    VirtualHost host;
    ScreenFacility screen(host);
    screen.SetScreenMode(13);
    Pictures pictures;
    LoadPictures(screen, pictures);
    try {
      ShowIntro(screen, pictures);
    } catch (const ProgramEnd&) {
    }
    state.counters["ticks"] = static_cast<double>(host.TicksElapsed());
  }
}
BENCHMARK(BM_WholeIntro)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace flonk
