#include "app/replay_run.h"

#include <charconv>

#include "app/program.h"
#include "host/replay_player.h"
#include "screen/facility.h"

namespace flonk {

namespace {

std::string Number(float value) {
  char text[32];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return ec == std::errc{} ? std::string(text, end) : "?";
}

std::string AtTick(std::int64_t tick, const std::string& what) {
  return "playback went another way at tick " + std::to_string(tick) + ": " + what;
}

}  // namespace

Playback PlayReplay(const ReplayFile& file, Host* window) {
  ReplayPlayer player(file, window);
  ScreenFacility screen(player);
  Playback playback;
  try {
    playback.result = RunProgram(screen);
  } catch (const ReplayDiverged& diverged) {
    playback.wentOff = AtTick(diverged.tick, diverged.what());
    return playback;
  }
  playback.interrupted = player.Interrupted();
  if (playback.interrupted) return playback;
  if (!player.Complete()) {
    playback.wentOff = AtTick(player.Tick(), "the program ended before the run did");
  } else if (playback.result != file.result) {
    playback.wentOff = AtTick(player.Tick(), "the run ended with another result");
  }
  return playback;
}

std::string ResultLines(const ReplayResult& result) {
  std::string lines;
  for (const WonGame& game : result.won) {
    lines +=
        "won at slowness " + Number(game.slowness) + " in " + Number(game.seconds) + " seconds\n";
  }
  return lines + "ended with status " + std::to_string(result.status) + "\n";
}

}  // namespace flonk
