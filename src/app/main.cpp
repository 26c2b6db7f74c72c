// The game on an SDL window. The options only change how the window shows it, and whether the
// run is recorded, played from a replay, or a replay verified without a window.
#include <chrono>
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

std::int64_t SecondsSince1970() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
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

// Opens the window and runs the game to its end, recording it into `record` unless that is
// empty; the window closes before the status is returned. The run is kept however it ended.
int RunInWindow(WindowSettings& settings, const std::filesystem::path& record) {
  flonk::ReplayResult result;
  std::string failure;
  std::optional<flonk::ReplayFile> recording;
  {
    flonk::SdlErrors errors;
    flonk::SdlHost host(settings.Start().window, errors, settings.Start().volume);
    flonk::ReplayRecorder recorder(host, flonk::Micros{0}, flonk::ReplayRecorder::kWindowTolerance);
    flonk::ScreenFacility screen(recorder);
    try {
      result = flonk::RunProgram(screen);
    } catch (const std::exception& error) {
      failure = error.what();
      result.status = 1;
    }
    settings.Keep(host.Chosen());
    if (!record.empty()) recording = recorder.Recorded(result, FLONK_VERSION, SecondsSince1970());
  }
  if (!record.empty()) {
    const std::string bytes = flonk::WriteReplay(*recording);
    if (const auto why = flonk::SaveFileWhole(record, bytes)) {
      flonk::TellUser("cannot keep the run in " + record.string() + ": " + *why);
    }
  }
  if (!failure.empty()) throw std::runtime_error(failure);
  return result.status;
}

// The replay in `file`, or nothing, told why.
std::optional<flonk::ReplayFile> LoadOrTell(const std::string& file) {
  flonk::ReplayRead replay = flonk::LoadReplay(file);
  if (!replay.file) flonk::TellUser(replay.why);
  return std::move(replay.file);
}

int Verify(const std::string& file) {
  const flonk::Verdict verdict = flonk::VerifyReplay(file);
  if (!verdict.complaint.empty()) flonk::TellUser(verdict.complaint);
  if (!verdict.answer.empty()) flonk::AnswerUser(verdict.answer);
  return verdict.status;
}

int Play(WindowSettings& settings, const std::string& file) {
  const auto replay = LoadOrTell(file);
  if (!replay) return flonk::kBadReplay;
  flonk::Playback playback;
  {
    flonk::SdlErrors errors;
    flonk::SdlHost host(settings.Start().window, errors, settings.Start().volume);
    playback = flonk::PlayReplay(*replay, &host);
    settings.Keep(host.Chosen());
  }
  if (playback.wentOff) {
    flonk::TellUser(*playback.wentOff);
    return 1;
  }
  return playback.result.status;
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
    if (!parsed.play.empty()) return Play(settings, parsed.play);
    return RunInWindow(settings, RecordTo(parsed));
  } catch (const std::exception& error) {
    flonk::TellUser(error.what());
    return 1;
  }
}
