#pragma once
// The PC speaker's short beep through SDL audio. Audio is opened at the first beep, so a
// run that never beeps never touches the sound system; without sound the beep is silent, and
// a sound device that goes away while the game runs is reported once and then left alone.
#include <cstdint>

#include "host/sdl/sdl_errors.h"

namespace flonk {

class SdlBeeper {
 public:
  explicit SdlBeeper(SdlErrors& errors) : errors_(errors) {}
  ~SdlBeeper();
  SdlBeeper(const SdlBeeper&) = delete;
  SdlBeeper& operator=(const SdlBeeper&) = delete;

  void Beep();

 private:
  bool Open();
  void Close();

  SdlErrors& errors_;
  bool tried_ = false;
  std::uint32_t device_ = 0;  // 0 while closed
  int rate_ = 0;              // samples a second of the open device
};

}  // namespace flonk
