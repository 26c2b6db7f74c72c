#include "screen/facility.h"

#include <cmath>

#include "screen/clock.h"
#include "screen/program_end.h"

namespace flonk {

namespace {
// Drawing loops that never poll still reach the screen this often.
constexpr Micros kServiceInterval{4'000};
// An empty key read closer than this to the previous one is a polling loop; it sleeps the rest.
constexpr Micros kKeyPollInterval{10'000};
// Reads of one tick, with nothing drawn between them, after which a reader is waiting.
constexpr int kReadsBeforeSleep = 2;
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
      if (!keys_.Push({event.character, event.scan})) host_.Beep();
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

float ScreenFacility::ReadClock() {
  Service();
  const Micros origin = host_.StartTimeOfDay();
  std::int64_t tick = TickAt(origin + Now());
  const bool again = tick == lastTick_ && frameVersion_ == lastTickVersion_;
  sameTickReads_ = again ? sameTickReads_ + 1 : 1;
  if (sameTickReads_ > kReadsBeforeSleep) {
    // Nothing but clock reads since the tick began: the caller waits for the next one.
    while (tick == lastTick_) {
      SleepUntil(StartOfTick(tick + 1) - origin);
      tick = TickAt(origin + Now());
    }
    sameTickReads_ = 1;
  }
  lastTick_ = tick;
  lastTickVersion_ = frameVersion_;
  return ClockReading(tick);
}

std::string ScreenFacility::ReadKey() {
  Service();
  if (keys_.Empty() && Now() - lastEmptyKeyRead_ < kKeyPollInterval) {
    SleepUntil(lastEmptyKeyRead_ + kKeyPollInterval);
  }
  if (keys_.Empty()) {
    lastEmptyKeyRead_ = Now();
    return {};
  }
  return keys_.Pop().Text();
}

std::int16_t ToInteger16(float value) {
  const double whole = std::nearbyint(static_cast<double>(value));
  const double clamped = std::fmax(-9.0e18, std::fmin(9.0e18, whole));
  const auto bits = static_cast<std::uint16_t>(static_cast<std::int64_t>(clamped) & 0xFFFF);
  return static_cast<std::int16_t>(bits);
}

}  // namespace flonk
