/*
 * Drawing and waiting both pass through TakeEventsAndShow, which empties the host's event queue
 * and then shows the frame if its version has moved on.
 */
#include "screen/facility.h"

#include "screen/program_end.h"

namespace flonk {

namespace {
// Drawing loops that never poll still reach the screen this often.
constexpr Micros kShowInterval{4'000};
}  // namespace

ScreenFacility::ScreenFacility(Host& host) : host_(host) {}

void ScreenFacility::Changed() {
  ++frameVersion_;
  // Between shows, a change only raises the version, so many small drawings share one Show.
  if (Now() >= nextShow_) TakeEventsAndShow();
}

void ScreenFacility::TakeEventsAndShow() {
  while (const auto event = host_.PollEvent()) TakeEvent(*event);
  if (shownVersion_ != frameVersion_) {
    host_.Show(pixels_);
    shownVersion_ = frameVersion_;
  }
  nextShow_ = Now() + kShowInterval;
}

void ScreenFacility::TakeEvent(const HostEvent& event) {
  switch (event.kind) {
    case HostEvent::Kind::KeyDown:
      ++keyDowns_;
      break;
    case HostEvent::Kind::Key:
      if (!keys_.Push(event.key)) host_.Beep();
      break;
    case HostEvent::Kind::Quit:
      // Thrown from inside whichever drawing or waiting call took the event, so those calls may
      // not return.
      throw ProgramEnd{quitStatus_};
  }
}

void ScreenFacility::SleepUntil(Micros deadline) {
  TakeEventsAndShow();
  host_.WaitUntil(deadline);
  TakeEventsAndShow();
}

void ScreenFacility::Delay(Micros duration) {
  // The deadline is fixed once, so waking early does not lengthen the pause.
  const Micros deadline = Now() + duration;
  while (Now() < deadline) SleepUntil(deadline);
}

}  // namespace flonk
