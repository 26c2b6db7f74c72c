#pragma once
// A virtual host that lets a test see the frames the program showed while it ran: the frame on
// display at a chosen moment, or each frame as it is shown.
#include <cstdint>
#include <deque>
#include <functional>

#include "host/virtual/virtual_host.h"

namespace flonk {

class RecordingHost : public VirtualHost {
 public:
  using VirtualHost::VirtualHost;

  // The middle of the n-th tick after the start: after the n-th wait for a tick has begun and
  // well before it ends, whatever the microseconds spent around the wait.
  Micros MidTick(std::int64_t n) const { return TickTime(n) - Micros{27'000}; }

  // Esc pressed in the middle of the n-th tick.
  void EscDuringTick(std::int64_t n);

  // The frame on display at `at`, filled in as the program runs. The reference stays valid as
  // long as the host.
  const Pixels& FrameAt(Micros at);

  // Called with every frame the program shows and the virtual time it is shown at. A test
  // keeps what it needs of a frame: a long run shows thousands of them.
  std::function<void(Micros at, const Pixels& frame)> onShow;

  void Show(const Pixels& frame) override;

 private:
  struct Watch {
    Micros at;
    Pixels seen;
  };
  std::deque<Watch> watches_;  // a deque, so that the frames handed out do not move
};

}  // namespace flonk
