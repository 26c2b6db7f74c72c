#include <chrono>

#include "screen/facility.h"

namespace flonk {

namespace {
// How long one sleep of a key wait lasts at most; any key event ends it sooner.
constexpr Micros kKeyWaitSlice = std::chrono::seconds(1);
// An empty key read closer than this to the previous one is a polling loop; it sleeps the rest.
constexpr Micros kKeyPollInterval{10'000};
}  // namespace

void ScreenFacility::WaitForKeyPress() {
  // Events that were already waiting when the call came are older than the wait.
  Service();
  const std::uint64_t before = keyDowns_;
  while (keyDowns_ == before) SleepUntil(Now() + kKeyWaitSlice);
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

}  // namespace flonk
