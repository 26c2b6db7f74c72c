#pragma once
// A virtual host that lets a test look at what was on display while a screen ran.
#include <deque>
#include <functional>

#include "screen/virtual_host.h"

namespace flonk {

class WatchingHost : public VirtualHost {
 public:
  // The middle of the n-th tick after the start: after the n-th wait for a tick has begun and
  // well before it ends, whatever the microseconds spent around the wait.
  Micros MidTick(std::int64_t n) const { return TickTime(n) - Micros{27'000}; }

  // The frame on display at `at`, filled in as the program runs.
  const Pixels& FrameAt(Micros at) {
    watches_.push_back({at, {}});
    return watches_.back().seen;
  }

  // Esc pressed in the middle of the n-th tick.
  void EscDuringTick(std::int64_t n) {
    At(MidTick(n), {HostEvent::Kind::KeyDown});
    At(MidTick(n), {HostEvent::Kind::Key, 27, 0});
  }

  // Called with every frame the program shows.
  std::function<void(const Pixels&)> onShow;

  void Show(const Pixels& frame) override {
    for (Watch& watch : watches_) {
      if (Now() <= watch.at) watch.seen = frame;
    }
    if (onShow) onShow(frame);
    VirtualHost::Show(frame);
  }

 private:
  struct Watch {
    Micros at;
    Pixels seen;
  };
  std::deque<Watch> watches_;
};

}  // namespace flonk
