#pragma once
// A host that answers the program from a replay, call for call. Without a window it runs as
// fast as the processor goes; with one it keeps the recorded pace, shows the frames there and
// takes nothing from it but its Quit (its own keys, Alt+Enter and F12, it keeps handling). The
// first call that is not the recorded run's throws ReplayDiverged: a frame that differs, or, in a
// file of format 2 on, answers the program was given that differ from those of the run.
#include <cstdint>
#include <stdexcept>
#include <string>

#include "host/replay_file.h"
#include "screen/host.h"

namespace flonk {

struct ReplayDiverged : std::runtime_error {
  ReplayDiverged(std::int64_t atTick, const std::string& what)
      : std::runtime_error(what), tick(atTick) {}
  std::int64_t tick;  // ticks of the clock since the run's start
};

class ReplayPlayer final : public Host {
 public:
  explicit ReplayPlayer(const ReplayFile& file, Host* window = nullptr);

  // Past the file's last call, the run goes on as if its window were closed then: the clock as
  // playback computes it, and a Quit at the next look for an event. A run saved before its end
  // is played to an end so.
  void CloseAtEnd() { closeAtEnd_ = true; }
  // Every call of the run was made and answered.
  bool Complete() const;
  // The window was closed, or the process asked to stop, before the run's end.
  bool Interrupted() const { return quit_; }
  std::int64_t Tick() const;
  // The frames shown so far, and a digest of all of them in order: two playbacks that show the
  // same frames, on any build, give the same.
  const FrameTally& Shown() const { return shown_; }
  [[noreturn]] void Diverge(const std::string& what) const;

  Micros StartTimeOfDay() override { return file_.startTimeOfDay; }
  Micros Elapsed() override;
  std::optional<HostEvent> PollEvent() override;
  void Show(const Pixels& frame) override;
  void WaitUntil(Micros deadline) override;
  void Beep() override;
  void TickWaitBegins() override;

 private:
  // The item for the call about to be answered, if the file has one; counts the call.
  const ReplayItem* NextCall(ReplayItem::Kind expected);
  // In a file of format 2 on, the answers given so far against the file's `expected`; at the
  // run's last call, those of the whole run.
  void CheckAnswers(std::uint32_t expected) const;
  void CheckAnswersAtEnd() const;
  void TakeWindowEvents();
  void Pace();

  const ReplayFile& file_;
  Host* window_;
  Micros offset_{0};  // the window's clock at the run's origin
  Micros answer_{0};
  Micros sleptTo_{0};
  Micros pacedTo_{0};
  std::uint64_t calls_ = 0;
  std::size_t next_ = 0;   // the next item of the file
  AnswersDigest answers_;  // of every answer given so far
  bool quit_ = false;
  bool closeAtEnd_ = false;
  FrameTally shown_;
};

}  // namespace flonk
