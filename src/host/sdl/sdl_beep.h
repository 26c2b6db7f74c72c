#pragma once
// The PC speaker's short beep through SDL audio. Audio is opened at the first beep, so a
// run that never beeps never touches the sound system; without sound the beep is silent, and
// a sound device that goes away while the game runs is reported once and then left alone.
// Turned off, the beep leaves the sound system alone altogether.
#include <cstdint>
#include <vector>

#include "host/sdl/sdl_errors.h"

namespace flonk {

// One tone at `rate` samples a second and `volume` (host/settings.h): the same pitch and length
// at every step, the amplitude halved at each step down.
std::vector<std::int16_t> BeepSamples(int rate, int volume);

class SdlBeeper {
 public:
  SdlBeeper(SdlErrors& errors, int volume) : errors_(errors), volume_(volume) {}
  ~SdlBeeper();
  SdlBeeper(const SdlBeeper&) = delete;
  SdlBeeper& operator=(const SdlBeeper&) = delete;

  void Beep();
  void SetVolume(int volume);

 private:
  bool Open();
  void Close();

  SdlErrors& errors_;
  int volume_;
  bool tried_ = false;
  std::uint32_t device_ = 0;  // 0 while closed
  int rate_ = 0;              // samples a second of the open device
};

}  // namespace flonk
