/*
 * Plays a recorded run by handing RunProgram a screen whose host is a ReplayPlayer, so the same
 * program code runs as in a live game. PlayReplay sums up how that went in a Playback, which
 * VerifyReplay turns into a status and text. EndedByClose puts a recorder on top of the player,
 * and so gets a new, finished replay out of an unfinished one.
 */
#include "app/replay_run.h"

#include <charconv>
#include <chrono>

#include "app/program.h"
#include "host/replay_player.h"
#include "host/replay_recorder.h"
#include "host/saved_file.h"
#include "screen/facility.h"
#include "screen/number_text.h"

namespace flonk {

namespace {

// As the game prints it, the same on every build (the browser's library has no float
// to_chars), without the sign's blank and with a 0 before a lone point.
std::string Number(float value) {
  std::string text = NumberText(value);
  // " .5" becomes "0.5", and "-.5" becomes "-0.5" because the 0 goes in after the sign.
  if (text.starts_with(' ')) text.erase(0, 1);
  const std::size_t point = text.starts_with('-') ? 1 : 0;
  if (text.size() > point && text[point] == '.') text.insert(point, "0");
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
  }
  // Taken before the early returns, so a playback that diverged or was interrupted still reports
  // the frames it showed.
  playback.frames = player.Shown().frames;
  playback.framesDigest = player.Shown().digest;
  if (playback.wentOff) return playback;
  // A closed window cuts the run short, so its result is not held against the file's; that would
  // report a mismatch where there was none.
  playback.interrupted = player.Interrupted();
  if (playback.interrupted) return playback;
  // Asked before the results are compared: a program that stops with part of the recording
  // unplayed has gone another way even if its result matches.
  if (!player.Complete()) {
    playback.wentOff = AtTick(player.Tick(), "the program ended before the run did");
  } else if (playback.result != file.result) {
    playback.wentOff = AtTick(player.Tick(), "the run ended with another result");
  }
  return playback;
}

ReplayFile EndedByClose(const ReplayFile& soFar) {
  ReplayPlayer player(soFar);
  // Has to be set before RunProgram starts, as the close is what ends a recording that stops in
  // mid-run.
  player.CloseAtEnd();
  // The player answers each reading of the clock as the recorder expects it unless the file
  // holds it, so the recording keeps the same moments and adds only those of the close.
  ReplayRecorder recorder(player, soFar.perRead, Micros{0});
  ScreenFacility screen(recorder);
  const ReplayResult result = RunProgram(screen);
  // The version and time of the first recording are carried over, not those of this replaying.
  return recorder.Recorded(result, soFar.gameVersion, soFar.recordedAt);
}

std::int64_t SecondsSince1970() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string ResultLines(const ReplayResult& result) {
  std::string lines;
  for (const WonGame& game : result.won) {
    lines +=
        "won at slowness " + Number(game.slowness) + " in " + Number(game.seconds) + " seconds\n";
  }
  return lines + "ended with status " + std::to_string(result.status) + "\n";
}

std::string FramesLine(const Playback& playback) {
  return FramesLine("played", playback.frames, playback.framesDigest);
}

std::string FramesLine(std::string_view what, std::uint64_t frames, std::uint64_t digest) {
  char text[17];
  // A 64-bit digest takes at most 16 hex digits. to_chars writes neither leading zeros nor a
  // terminator, so the text is cut at end and padded below: 0x2a becomes fourteen zeros and "2a".
  const auto [end, ec] = std::to_chars(text, text + 16, digest, 16);
  const std::string hex(text, end);
  return std::string(what) + " " + std::to_string(frames) + " frames, digest " +
         std::string(16 - hex.size(), '0') + hex + "\n";
}

ReplayRead LoadReplay(const std::string& file) {
  ReadFile read = ReadWholeFile(file, kReplayMostBytes);
  if (!read.bytes) return {std::nullopt, "cannot play " + file + ": " + read.why};
  ReplayRead replay = ReadReplay(*read.bytes);
  if (!replay.file) replay.why = "cannot play " + file + ": " + replay.why;
  return replay;
}

Verdict VerifyReplay(const std::string& file) {
  const ReplayRead replay = LoadReplay(file);
  if (!replay.file) return {kBadReplay, {}, replay.why};
  const Playback playback = PlayReplay(*replay.file);
  // The status tells whether the playback matched, not how the run ended: a run recorded with
  // status 1 and played back the same gives 0.
  return {playback.wentOff ? 1 : 0, PlaybackLines(playback), {}};
}

std::string PlaybackLines(const Playback& playback) {
  return ResultLines(playback.result) + FramesLine(playback) +
         playback.wentOff.value_or("as recorded") + "\n";
}

}  // namespace flonk
