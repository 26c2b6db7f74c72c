// What a replay of a ten-minute run costs: its size, recorded as a window records, and the time
// --verify takes to play it through the whole program without a window.
#include <benchmark/benchmark.h>

#include "app/program.h"
#include "app/replay_run.h"
#include "host/replay_recorder.h"
#include "host/virtual/virtual_host.h"
#include "long_run.h"
#include "screen/facility.h"

namespace flonk {
namespace {

constexpr std::int64_t kTenMinutes = 10'915;

ReplayFile TenMinuteRun() {
  VirtualHost host;
  ScriptLongRun(host, kTenMinutes);
  ReplayRecorder recorder(host, Micros{0}, ReplayRecorder::kWindowTolerance);
  ScreenFacility screen(recorder);
  const ReplayResult result = RunProgram(screen);
  return recorder.Recorded(result, "bench", 0);
}

void BM_VerifyTenMinuteRun(benchmark::State& state) {
  const ReplayFile file = TenMinuteRun();
  for (auto _ : state) {
    const Playback playback = PlayReplay(file);
    if (playback.wentOff) state.SkipWithError(playback.wentOff->c_str());
  }
  state.counters["bytes"] = static_cast<double>(WriteReplay(file).size());
  state.counters["games"] = static_cast<double>(file.result.won.size());
  state.counters["moments"] = static_cast<double>(file.items.size());
}
BENCHMARK(BM_VerifyTenMinuteRun)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace flonk
