#pragma once
// A host that wraps another and keeps what it answers, for a replay of the run. The program is
// given a clock that the playback can work out for itself between the moments the file keeps:
// each reading is the one before plus `perRead`, or the deadline of the sleep before it, unless
// the wrapped host's own clock is more than `tolerance` off that (a sleep woken early, long
// drawing), when the program is given the wrapped host's reading and the file keeps it. On the
// virtual host (1 µs a reading, sleeps that end at their deadlines) with no tolerance, this is
// the wrapped host's clock exactly; on a window, a tolerance of a millisecond keeps a file small
// at the cost of a program that sees its time up to that much late.
#include <cstdint>
#include <string>
#include <vector>

#include "host/replay_file.h"
#include "screen/host.h"

namespace flonk {

class ReplayRecorder final : public Host {
 public:
  static constexpr Micros kWindowTolerance{1'000};

  ReplayRecorder(Host& inner, Micros perRead, Micros tolerance);

  // The run so far, ended with `result`.
  ReplayFile Recorded(const ReplayResult& result, std::string gameVersion,
                      std::int64_t recordedAt) const;
  // The frames shown so far, as a playback of the run counts them.
  const FrameTally& Shown() const { return shown_; }

  Micros StartTimeOfDay() override { return start_; }
  Micros Elapsed() override;
  std::optional<HostEvent> PollEvent() override;
  void Show(const Pixels& frame) override;
  void WaitUntil(Micros deadline) override;
  void Beep() override { inner_.Beep(); }
  void TickWaitBegins() override { inner_.TickWaitBegins(); }

 private:
  Host& inner_;
  Micros start_;
  Micros perRead_;
  Micros tolerance_;
  Micros answer_{0};       // the last reading the program was given
  Micros sleptTo_{0};      // the latest deadline slept to since that reading
  Micros nextCheck_{0};    // a frame shown from then on gets a digest in the file
  bool checkNext_ = true;  // ... and so does the first frame after an event
  std::uint64_t calls_ = 0;
  AnswersDigest answers_;  // of every answer given so far
  FrameTally shown_;
  std::vector<ReplayItem> items_;
};

}  // namespace flonk
