// The game on an SDL window. The options only change how the window shows it, and whether the
// run is recorded, played from a replay, or a replay verified without a window. A replay
// dropped on the window plays there.
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "app/program.h"
#include "app/replay_run.h"
#include "host/replay_file.h"
#include "host/replay_recorder.h"
#include "host/saved_file.h"
#include "host/sdl/saved_settings.h"
#include "host/sdl/sdl_errors.h"
#include "host/sdl/sdl_host.h"
#include "host/sdl/tell_user.h"
#include "host/sdl/user_folders.h"
#include "screen/facility.h"

namespace {

std::filesystem::path RecordTo(const flonk::ParsedOptions& parsed) {
  if (!parsed.record.empty()) return parsed.record;
  if (parsed.noRecord) return {};
  const std::filesystem::path folder = flonk::StateFolder();
  if (folder.empty()) return {};
  return folder / ("last-run." + std::string(flonk::kReplayExtension));
}

// The settings of a run in the window: the file's, over which the command line counts; what
// the player changed in the window is kept for the next run.
class WindowSettings {
 public:
  explicit WindowSettings(const flonk::ParsedOptions& parsed)
      : saved_(parsed.defaults ? flonk::SavedSettings() : flonk::SavedSettings::InSettingsFolder()),
        start_(flonk::SettingsForRun(parsed, saved_.Values())) {}
  const flonk::Settings& Start() const { return start_; }
  void Keep(const flonk::Settings& end) {
    saved_.Keep(flonk::ChangedInRun(saved_.Values(), start_, end));
  }

 private:
  flonk::SavedSettings saved_;
  flonk::Settings start_;
};

// The replay in `file`, or nothing, told why.
std::optional<flonk::ReplayFile> LoadOrTell(const std::string& file) {
  flonk::ReplayRead replay = flonk::LoadReplay(file);
  if (!replay.file) flonk::TellUser(replay.why);
  return std::move(replay.file);
}

// One window for the run or the replay the command line asks for and then for each replay
// dropped on it: a drop ends what goes on, which is kept as if the window were closed, and
// the dropped replay plays in its place. The program ends with the status of the last.
class WindowRuns {
 public:
  explicit WindowRuns(WindowSettings& settings)
      : settings_(settings), host_(settings.Start().window, errors_, settings.Start().volume) {
    host_.onDropped = [this](const std::string& path) { Dropped(path); };
  }
  ~WindowRuns() { settings_.Keep(host_.Chosen()); }
  WindowRuns(const WindowRuns&) = delete;
  WindowRuns& operator=(const WindowRuns&) = delete;

  // The game to its end, recorded into `record` unless that is empty; `tellFrames` says the
  // frames it showed. The run is kept however it ended.
  int Run(const std::filesystem::path& record, bool tellFrames) {
    flonk::ReplayResult result;
    std::string failure;
    flonk::ReplayRecorder recorder(host_, flonk::Micros{0},
                                   flonk::ReplayRecorder::kWindowTolerance);
    {
      flonk::ScreenFacility screen(recorder);
      try {
        result = flonk::RunProgram(screen);
      } catch (const std::exception& error) {
        failure = error.what();
        result.status = 1;
      }
    }
    if (!record.empty()) {
      const std::string bytes =
          flonk::WriteReplay(recorder.Recorded(result, FLONK_VERSION, flonk::SecondsSince1970()));
      if (const auto why = flonk::SaveFileWhole(record, bytes)) {
        flonk::TellUser("cannot keep the run in " + record.string() + ": " + *why);
      }
    }
    if (tellFrames) {
      const flonk::FrameTally& shown = recorder.Shown();
      flonk::TellUser(flonk::FramesLine("recorded", shown.frames, shown.digest),
                      flonk::Urgency::Note);
    }
    if (!failure.empty()) throw std::runtime_error(failure);
    return PlayDropped(result.status);
  }

  int Play(const flonk::ReplayFile& replay) { return PlayDropped(PlayOne(replay)); }

 private:
  // Read at once, before the run it ends is kept: the file dropped may be the one it is kept in.
  void Dropped(const std::string& path) {
    flonk::ReplayRead read = flonk::LoadReplay(path);
    if (!read.file) {
      flonk::TellUser(read.why);
      return;
    }
    // A second drop before the run has ended replaces the first; the run ends only once.
    if (!next_) host_.EndRun();
    next_ = std::move(read.file);
  }

  int PlayDropped(int status) {
    while (next_) {
      const flonk::ReplayFile replay = std::move(*next_);
      next_.reset();
      status = PlayOne(replay);
    }
    return status;
  }

  // Says the frames shown, which a playback without a window gives too.
  int PlayOne(const flonk::ReplayFile& replay) {
    const flonk::Playback playback = flonk::PlayReplay(replay, &host_);
    flonk::TellUser(flonk::FramesLine(playback), flonk::Urgency::Note);
    if (playback.wentOff) {
      flonk::TellUser(*playback.wentOff);
      return 1;
    }
    return playback.result.status;
  }

  WindowSettings& settings_;
  flonk::SdlErrors errors_;
  flonk::SdlHost host_;
  std::optional<flonk::ReplayFile> next_;  // the replay dropped, to play next
};

int Verify(const std::string& file) {
  const flonk::Verdict verdict = flonk::VerifyReplay(file);
  if (!verdict.complaint.empty()) flonk::TellUser(verdict.complaint);
  if (!verdict.answer.empty()) flonk::AnswerUser(verdict.answer);
  return verdict.status;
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
    if (!parsed.verify.empty()) return Verify(parsed.verify);
    WindowSettings settings(parsed);
    if (!parsed.play.empty()) {
      const auto replay = LoadOrTell(parsed.play);
      if (!replay) return flonk::kBadReplay;
      return WindowRuns(settings).Play(*replay);
    }
    return WindowRuns(settings).Run(RecordTo(parsed), !parsed.record.empty());
  } catch (const std::exception& error) {
    flonk::TellUser(error.what());
    return 1;
  }
}
