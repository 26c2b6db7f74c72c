#pragma once
// A host without a machine, for tests and benchmarks: a clock that moves only as the program
// polls or sleeps, key events scripted at given times, and the shown frame kept for reading.
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "screen/bios_keys.h"
#include "screen/host.h"

namespace flonk {

// Thrown when the virtual clock passes its limit: a program waiting for input that never
// comes fails its test instead of hanging it.
struct VirtualTimeout : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class VirtualHost : public Host {
 public:
  // Every reading of the clock costs this much virtual time, so that even a busy loop ends.
  static constexpr Micros kPollCost{1};

  explicit VirtualHost(Micros startTimeOfDay = std::chrono::hours(10));

  // Script. Events at the same time arrive in the order they were added.
  void At(Micros elapsed, HostEvent event);
  // The time at which the n-th tick boundary after the start is crossed.
  Micros TickTime(std::int64_t n) const;
  // A key press (key down, then the key) just after the n-th tick boundary after the start.
  void PressAtTick(std::int64_t n, BiosKey key);
  // Each character of `text` pressed just after the n-th tick boundary.
  void TypeAtTick(std::int64_t n, std::string_view text);
  // A key that goes down without giving a key press, such as Shift.
  void ModifierAtTick(std::int64_t n);
  void QuitAtTick(std::int64_t n);
  void SetTimeLimit(Micros limit) { limit_ = limit; }

  // Read-outs.
  Micros Now() const { return now_; }
  // Whole ticks passed since the start.
  std::int64_t TicksElapsed() const;
  const Pixels& Shown() const { return shown_; }
  int Beeps() const { return beeps_; }
  std::int64_t Waits() const { return waits_; }
  std::int64_t TickWaits() const { return tickWaits_; }
  std::int64_t ClockPolls() const { return polls_; }
  bool ScriptDone() const { return script_.empty(); }

  // Host.
  Micros StartTimeOfDay() override { return start_; }
  Micros Elapsed() override;
  std::optional<HostEvent> PollEvent() override;
  void Show(const Pixels& frame) override;
  void WaitUntil(Micros deadline) override;
  void Beep() override { ++beeps_; }
  void TickWaitBegins() override { ++tickWaits_; }

 private:
  void Advance(Micros to);

  Micros start_;
  Micros now_{0};
  Micros limit_ = std::chrono::hours(48);
  std::deque<std::pair<Micros, HostEvent>> script_;  // kept in time order
  Pixels shown_{};
  int beeps_ = 0;
  std::int64_t waits_ = 0;
  std::int64_t tickWaits_ = 0;
  std::int64_t polls_ = 0;
};

}  // namespace flonk
