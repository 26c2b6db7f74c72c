// The beep on a machine whose sound driver lists no device: nothing on stderr, and the sound
// system is left alone afterwards instead of being tried again at every beep.
#include "host/sdl/sdl_beep.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "environment.h"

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
    SdlBeeper beeper(errors);
    beeper.Beep();
    beeper.Beep();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}  // namespace
}  // namespace flonk
