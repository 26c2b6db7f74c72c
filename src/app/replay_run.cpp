#include "app/replay_run.h"

#include <cstdio>
#include <cstdlib>

#include "app/program.h"
#include "host/replay_player.h"
#include "host/replay_recorder.h"
#include "screen/facility.h"

namespace flonk {

namespace {

// The shortest text that reads back as the same float, alike on every target (the page's
// library has no std::to_chars for floats).
std::string Number(float value) {
  char text[32];
  // %g would write a whole number of more digits than it is given with an exponent.
  if (value > -1e7F && value < 1e7F && value == static_cast<float>(static_cast<long>(value))) {
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
    return text;
  }
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  return text;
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

ReplayFile EndedByClose(const ReplayFile& soFar) {
  ReplayPlayer player(soFar);
  player.CloseAtEnd();
  // The player answers each reading of the clock as the recorder expects it unless the file
  // holds it, so the recording keeps the same moments and adds only those of the close.
  ReplayRecorder recorder(player, soFar.perRead, Micros{0});
  ScreenFacility screen(recorder);
  const ReplayResult result = RunProgram(screen);
  return recorder.Recorded(result, soFar.gameVersion, soFar.recordedAt);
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
