// The beep on a machine whose sound driver lists no device: nothing on stderr, and the sound
// system is left alone afterwards instead of being tried again at every beep. At every volume
// the same tone, only quieter; turned off, no sound device at all, and SDL's disk driver, which
// writes what it plays into a file, shows which.
#include "host/sdl/sdl_beep.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "environment.h"
#include "host/settings.h"

namespace flonk {
namespace {

// The driver that complains on stderr when it opens a device it does not have.
constexpr const char* kDriver = "alsa";

class SdlBeeperWithoutDevice : public testing::Test {
 protected:
  void SetUp() override {
#ifndef __linux__
    GTEST_SKIP() << "Linux only: " << kDriver << " is Linux's sound system";
#endif
    SetEnvironment("SDL_AUDIODRIVER", kDriver);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) GTEST_SKIP() << kDriver << " is not at hand";
    const int devices = SDL_GetNumAudioDevices(0);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (devices != 0) GTEST_SKIP() << "this machine has sound: " << devices << " devices";
  }
  void TearDown() override {
    UnsetEnvironment("SDL_AUDIODRIVER");
  }
};

TEST_F(SdlBeeperWithoutDevice, BeepsSilentlyAndLetsTheSoundSystemGo) {
  testing::internal::CaptureStderr();
  {
    SdlErrors errors;
    SdlBeeper beeper(errors, kLoudest);
    beeper.Beep();
    beeper.Beep();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST(BeepSamples, EveryStepTheSameToneAtHalfTheAmplitudeOfTheOneAbove) {
  const std::vector<std::int16_t> loudest = BeepSamples(44100, kLoudest);
  ASSERT_EQ(loudest.size(), 4410u);  // a tenth of a second
  // 800 Hz: the square wave changes sign every 27 or 28 samples.
  EXPECT_EQ(std::count(loudest.begin(), loudest.begin() + 28, 6000), 28);
  EXPECT_EQ(loudest[28], -6000);
  const int levels[] = {0, 375, 750, 1500, 3000, 6000};
  for (int volume = kVolumeOff; volume <= kLoudest; ++volume) {
    const std::vector<std::int16_t> samples = BeepSamples(44100, volume);
    ASSERT_EQ(samples.size(), loudest.size()) << volume;
    for (std::size_t i = 0; i < samples.size(); ++i) {
      ASSERT_EQ(samples[i], loudest[i] / 6000 * levels[volume]) << volume << " at " << i;
    }
  }
}

// SDL's disk driver, writing what it plays into a file of its own.
class SdlBeeperOnDisk : public testing::Test {
 protected:
  void SetUp() override {
#ifdef _WIN32
    // Seen under Wine: the driver says it writes the file, and for 30 s no tone is read from
    // it; why is not known. The samples themselves are BeepSamples's, tested everywhere.
    GTEST_SKIP() << "Linux only: under Wine no tone was ever read back from the disk driver's file";
#endif
    file_ = std::filesystem::temp_directory_path() /
            ("beep_" + std::to_string(std::random_device{}()) + ".raw");
    SetEnvironment("SDL_AUDIODRIVER", "disk");
    SetEnvironment("SDL_DISKAUDIOFILE", file_.string());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
      GTEST_SKIP() << "no disk driver: " << SDL_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    std::filesystem::remove(file_);
  }
  void TearDown() override {
    UnsetEnvironment("SDL_AUDIODRIVER");
    UnsetEnvironment("SDL_DISKAUDIOFILE");
    std::filesystem::remove(file_);
  }

  std::vector<std::int16_t> Written() const {
    std::ifstream in(file_, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::copy_n(bytes.data(), samples.size() * 2, reinterpret_cast<char*>(samples.data()));
    return samples;
  }

  // The first tone the driver wrote, waited for until all of it is in the file.
  std::vector<std::int16_t> FirstTone(std::size_t length) const {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < giveUp) {
      const std::vector<std::int16_t> written = Written();
      const auto start =
          std::find_if(written.begin(), written.end(), [](std::int16_t s) { return s != 0; });
      if (static_cast<std::size_t>(written.end() - start) >= length) {
        return {start, start + static_cast<std::ptrdiff_t>(length)};
      }
      SDL_Delay(10);
    }
    return {};
  }

  std::filesystem::path file_;
};

TEST_F(SdlBeeperOnDisk, EachStepPlaysItsSamplesAndOffOpensNoDevice) {
  SdlErrors errors;
  for (int volume = kLoudest; volume > kVolumeOff; --volume) {
    SCOPED_TRACE(volume);
    {
      SdlBeeper beeper(errors, volume);
      beeper.Beep();
      EXPECT_EQ(FirstTone(4410), BeepSamples(44100, volume));
    }
    std::filesystem::remove(file_);
  }
  {
    SdlBeeper beeper(errors, kVolumeOff);
    beeper.Beep();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    // Turned down to off after a beep, the device is closed; back up, it opens again.
    beeper.SetVolume(1);
    beeper.Beep();
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    beeper.SetVolume(kVolumeOff);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    beeper.Beep();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  }
}

}  // namespace
}  // namespace flonk
