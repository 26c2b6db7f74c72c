#include "host/sdl/sdl_beep.h"

#include <SDL.h>

#include <cmath>

#include "host/settings.h"

namespace flonk {

namespace {
constexpr int kToneHz = 800;
constexpr int kToneMillis = 100;
constexpr int kLoudestLevel = 6000;  // a square wave is loud; well below full scale
}  // namespace

std::vector<std::int16_t> BeepSamples(int rate, int volume) {
  const auto level = static_cast<std::int16_t>(std::lround(kLoudestLevel * VolumeGain(volume)));
  const int count = rate * kToneMillis / 1000;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const bool high = (static_cast<long long>(i) * kToneHz * 2 / rate) % 2 == 0;
    samples[static_cast<std::size_t>(i)] = high ? level : static_cast<std::int16_t>(-level);
  }
  return samples;
}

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

// Off closes the device, so that nothing of the sound system is held while there is no sound;
// a step above off opens it again at the next beep.
void SdlBeeper::SetVolume(int volume) {
  volume_ = volume;
  if (volume_ != kVolumeOff || device_ == 0) return;
  Close();
  tried_ = false;
}

void SdlBeeper::Beep() {
  if (volume_ == kVolumeOff || !Open()) return;
  if (SDL_GetAudioDeviceStatus(device_) == SDL_AUDIO_STOPPED) {
    // Unplugged or taken by the system: the rest of the run is silent.
    errors_.Report("the sound device");
    Close();
    return;
  }
  // One tone at a time: a key held against a full buffer must not pile tones up.
  if (SDL_GetQueuedAudioSize(device_) > 0) return;
  const std::vector<std::int16_t> samples = BeepSamples(rate_, volume_);
  const auto bytes = static_cast<Uint32>(samples.size() * sizeof(Sint16));
  errors_.Failed(SDL_QueueAudio(device_, samples.data(), bytes), "SDL_QueueAudio");
}

}  // namespace flonk
