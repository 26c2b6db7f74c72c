#pragma once
// The PC speaker's short beep through SDL audio. Audio is opened at the first beep, so a
// run that never beeps never touches the sound system; without sound the beep is silent.
#include <cstdint>

namespace flonk {

class SdlBeeper {
 public:
  SdlBeeper() = default;
  ~SdlBeeper();
  SdlBeeper(const SdlBeeper&) = delete;
  SdlBeeper& operator=(const SdlBeeper&) = delete;

  void Beep();

 private:
  bool Open();

  bool tried_ = false;
  std::uint32_t device_ = 0;  // 0 while closed
  int rate_ = 0;              // samples a second of the open device
};

}  // namespace flonk
