/*
 * Plays a script of events against a simulated clock. Polling the clock and waiting move the time
 * forward, and an event is handed out once the time has reached it. The script stays sorted by
 * time, which lets polling and waiting look at its front alone.
 */
#include "host/virtual/virtual_host.h"

#include <algorithm>

#include "screen/clock.h"

namespace flonk {

VirtualHost::VirtualHost(Micros startTimeOfDay) : start_(startTimeOfDay) {}

void VirtualHost::At(Micros elapsed, HostEvent event) {
  // The place after all entries of the same time keeps their order, on which PressAtTick relies
  // for its key down to come before the key.
  const auto later = std::upper_bound(
      script_.begin(), script_.end(), elapsed,
      [](Micros t, const std::pair<Micros, HostEvent>& entry) { return t < entry.first; });
  script_.insert(later, {elapsed, event});
}

Micros VirtualHost::TickTime(std::int64_t n) const {
  // Ticks are counted on the time of day, so a start in the middle of a tick has its first
  // boundary less than a whole tick away.
  return StartOfTick(TickAt(start_) + n) - start_;
}

std::int64_t VirtualHost::TicksElapsed() const {
  return TickAt(start_ + now_) - TickAt(start_);
}

void VirtualHost::PressAtTick(std::int64_t n, BiosKey key) {
  const Micros t = TickTime(n) + Micros{1};
  At(t, {HostEvent::Kind::KeyDown});
  At(t, {HostEvent::Kind::Key, key});
}

void VirtualHost::TypeAtTick(std::int64_t n, std::string_view text) {
  for (const char c : text) PressAtTick(n, {static_cast<std::uint8_t>(c), 0});
}

void VirtualHost::ModifierAtTick(std::int64_t n) {
  At(TickTime(n) + Micros{1}, {HostEvent::Kind::KeyDown});
}

void VirtualHost::QuitAtTick(std::int64_t n) {
  At(TickTime(n) + Micros{1}, {HostEvent::Kind::Quit});
}

void VirtualHost::Advance(Micros to) {
  // A deadline already past leaves the clock where it is; it does not turn back.
  now_ = std::max(now_, to);
  if (now_ > limit_) throw VirtualTimeout("the virtual clock passed its limit");
}

Micros VirtualHost::Elapsed() {
  ++polls_;
  Advance(now_ + kPollCost);
  return now_;
}

std::optional<HostEvent> VirtualHost::PollEvent() {
  if (script_.empty() || script_.front().first > now_) return std::nullopt;
  const HostEvent event = script_.front().second;
  script_.pop_front();
  return event;
}

void VirtualHost::Show(const Pixels& frame) {
  shown_ = frame;
}

void VirtualHost::WaitUntil(Micros deadline) {
  ++waits_;
  // An event due sooner ends the wait at its time, so the program can take it then.
  if (!script_.empty()) deadline = std::min(deadline, script_.front().first);
  Advance(deadline);
}

}  // namespace flonk
