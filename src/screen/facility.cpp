#include "screen/facility.h"

#include <cmath>

#include "screen/program_end.h"

namespace flonk {

namespace {
// Drawing loops that never poll still reach the screen this often.
constexpr Micros kServiceInterval{4'000};
}  // namespace

ScreenFacility::ScreenFacility(Host& host) : host_(host) {}

void ScreenFacility::Changed() {
  ++frameVersion_;
  if (Now() >= nextService_) Service();
}

void ScreenFacility::Service() {
  while (const auto event = host_.PollEvent()) TakeEvent(*event);
  if (shownVersion_ != frameVersion_) {
    host_.Show(pixels_);
    shownVersion_ = frameVersion_;
  }
  nextService_ = Now() + kServiceInterval;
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
      throw ProgramEnd{quitStatus_};
  }
}

void ScreenFacility::SleepUntil(Micros deadline) {
  Service();
  host_.WaitUntil(deadline);
  Service();
}

void ScreenFacility::Delay(Micros duration) {
  const Micros deadline = Now() + duration;
  while (Now() < deadline) SleepUntil(deadline);
}

std::int16_t ToInteger16(float value) {
  const double whole = std::nearbyint(static_cast<double>(value));
  const double clamped = std::fmax(-9.0e18, std::fmin(9.0e18, whole));
  const auto bits = static_cast<std::uint16_t>(static_cast<std::int64_t>(clamped) & 0xFFFF);
  return static_cast<std::int16_t>(bits);
}

}  // namespace flonk
