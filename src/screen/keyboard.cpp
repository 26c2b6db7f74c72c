#include <chrono>

#include "screen/facility.h"

namespace flonk {

namespace {
// How long one sleep of a key wait lasts at most; any key event ends it sooner.
constexpr Micros kKeyWaitSlice = std::chrono::seconds(1);
// A pass of a key loop that once ran as fast as the machine let it: about a hundred passes a
// second, which shows what such a loop showed and leaves the processor idle.
constexpr Micros kKeyLoopPass{10'000};
}  // namespace

void ScreenFacility::WaitForKeyPress() {
  // Events that were already waiting when the call came are older than the wait.
  TakeEventsAndShow();
  const std::uint64_t before = keyDowns_;
  while (keyDowns_ == before) SleepUntil(Now() + kKeyWaitSlice);
}

std::string ScreenFacility::ReadKey() {
  TakeEventsAndShow();
  if (keys_.Empty()) return {};
  return keys_.Pop().Text();
}

void ScreenFacility::PaceKeyLoop() {
  TakeEventsAndShow();
  const Micros end = lastKeyLoopPass_ + kKeyLoopPass;
  while (keys_.Empty() && Now() < end) SleepUntil(end);
  lastKeyLoopPass_ = Now();
}

}  // namespace flonk
