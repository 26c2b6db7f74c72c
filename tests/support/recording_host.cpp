/*
 * Each shown frame overwrites the watches whose moment has not passed, so a watch ends up with the
 * last frame shown up to its time.
 */
#include "recording_host.h"

#include "machine.h"

namespace flonk {

void RecordingHost::EscDuringTick(std::int64_t n) {
  PressAt(*this, MidTick(n), Key::Esc);
}

const Pixels& RecordingHost::FrameAt(Micros at) {
  watches_.push_back({at, {}});
  return watches_.back().seen;
}

void RecordingHost::Show(const Pixels& frame) {
  for (Watch& watch : watches_) {
    if (Now() <= watch.at) watch.seen = frame;
  }
  if (onShow) onShow(Now(), frame);
  VirtualHost::Show(frame);
}

}  // namespace flonk
