// The game in a browser tab. The page has no command line; it shows the game as the window
// does by default, records the run as the window does, saves it when asked and plays the
// replays it is given.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/program.h"
#include "app/replay_run.h"
#include "host/replay_file.h"
#include "host/replay_recorder.h"
#include "host/web/web_host.h"
#include "screen/facility.h"

namespace {

// The page's own run and the replays opened after it. The page runs until it is closed: once
// the run or a replay has ended, it waits for the next replay.
class PageRuns {
 public:
  PageRuns() : recorder_(host_, flonk::Micros{0}, flonk::ReplayRecorder::kWindowTolerance) {
    host_.onSave = [this] { return flonk::WriteReplay(RunSoFar()); };
    host_.onOpen = [this](std::string_view bytes) { return Open(bytes); };
  }

  [[noreturn]] void Run() {
    int status = 1;
    try {
      flonk::ScreenFacility screen(recorder_);
      ended_ = flonk::RunProgram(screen);
      status = ended_->status;
    } catch (const std::exception& error) {
      // To the browser's console; iostreams would make the wasm three times as large.
      std::fprintf(stderr, "flonk: %s\n", error.what());
      ended_ = flonk::ReplayResult{1, {}};
    }
    for (;;) {
      if (!next_) {
        flonk::ShowProgramEnded(status);
        // Keys go nowhere now; a replay opened wakes the wait (Open).
        while (!next_) {
          host_.WaitUntil(host_.Elapsed() + flonk::Micros{1'000'000});
          host_.DropEvents();
        }
      }
      const flonk::ReplayFile file = std::move(*next_);
      next_.reset();
      host_.DropEvents();
      flonk::ShowReplayPlaying();
      flonk::Playback playback;
      try {
        playback = flonk::PlayReplay(file, &host_);
      } catch (const std::exception& error) {
        playback.wentOff = error.what();
      }
      // Another replay was opened while this one played.
      if (playback.interrupted && next_) continue;
      status = playback.wentOff ? 1 : playback.result.status;
      flonk::ShowReplayEnded(flonk::PlaybackLines(playback), playback.wentOff.value_or(""));
    }
  }

 private:
  // A run still going on is saved as ended by a close of the page at that moment, which a
  // replay file can say and --verify then reads; one that has ended, as it ended.
  flonk::ReplayFile RunSoFar() const {
    const flonk::ReplayFile soFar = recorder_.Recorded(ended_.value_or(flonk::ReplayResult{}),
                                                       FLONK_VERSION, flonk::SecondsSince1970());
    return ended_ ? soFar : flonk::EndedByClose(soFar);
  }

  std::string Open(std::string_view bytes) {
    flonk::ReplayRead read = flonk::ReadReplay(bytes);
    if (!read.file) return read.why;
    next_ = std::move(read.file);
    // Ends the run or the replay going on, or wakes the wait once they have ended.
    host_.EndRun();
    return {};
  }

  flonk::WebHost host_;
  flonk::ReplayRecorder recorder_;
  std::optional<flonk::ReplayResult> ended_;  // how the page's own run ended
  std::optional<flonk::ReplayFile> next_;     // the replay to play next
};

}  // namespace

int main() {
  // On the heap: the host holds a quarter megabyte of picture, much for a wasm stack.
  const auto runs = std::make_unique<PageRuns>();
  runs->Run();
}
