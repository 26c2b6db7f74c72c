#include <chrono>

#include "screen/facility.h"
#include "screen/program_end.h"
#include "screen/random.h"

namespace flonk {

namespace {
// How long one sleep of a key wait lasts at most; any key event ends it sooner.
constexpr Micros kKeyWaitSlice = std::chrono::seconds(1);
}  // namespace

void ScreenFacility::WaitForKeyPress() {
  // Events that were already waiting when the call came are older than the wait.
  Service();
  const std::uint64_t before = keyDowns_;
  while (keyDowns_ == before) SleepUntil(Now() + kKeyWaitSlice);
}

float ScreenFacility::NextRandom() {
  randomSeed_ = NextSeed(randomSeed_);
  return SeedFraction(randomSeed_);
}

void ScreenFacility::SeedRandom(double value) {
  randomSeed_ = ReseedFrom(randomSeed_, value);
}

void ScreenFacility::EndProgram() {
  throw ProgramEnd{0};
}

}  // namespace flonk
