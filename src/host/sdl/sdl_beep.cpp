#include "host/sdl/sdl_beep.h"

#include <SDL.h>

#include <vector>

namespace flonk {

namespace {
constexpr int kToneHz = 800;
constexpr int kToneMillis = 100;
constexpr Sint16 kLevel = 6000;  // a square wave is loud; well below full scale
}  // namespace

SdlBeeper::~SdlBeeper() {
  Close();
}

void SdlBeeper::Close() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  device_ = 0;
}

bool SdlBeeper::Open() {
  if (tried_) return device_ != 0;
  tried_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // A driver that knows it has no device would only complain on stderr and stall the game
  // while it looks; -1 means it cannot tell, so opening is still worth a try.
  if (SDL_GetNumAudioDevices(0) == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = 512;
  SDL_AudioSpec got{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  rate_ = got.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlBeeper::Beep() {
  if (!Open()) return;
  if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
    // Unplugged or taken by the system: the rest of the run is silent.
    errors_.Report("the sound device");
    Close();
    return;
  }
  // One tone at a time: a key held against a full buffer must not pile tones up.
  if (SDL_GetQueuedAudioSize(device_) > 0) return;
  const int count = rate_ * kToneMillis / 1000;
  std::vector<Sint16> samples(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const bool high = (static_cast<long long>(i) * kToneHz * 2 / rate_) % 2 == 0;
    samples[static_cast<std::size_t>(i)] = high ? kLevel : static_cast<Sint16>(-kLevel);
  }
  const auto bytes = static_cast<Uint32>(samples.size() * sizeof(Sint16));
  errors_.Failed(SDL_QueueAudio(device_, samples.data(), bytes), "SDL_QueueAudio");
}

}  // namespace flonk
