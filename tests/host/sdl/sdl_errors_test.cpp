/*
 * Checks what SdlErrors writes to stderr: a line with SDL's own reason, once for each failing
 * thing. ReportsOf runs a batch of failures against a fresh SdlErrors, so what one test has
 * reported cannot silence another.
 */
#include "host/sdl/sdl_errors.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

namespace flonk {
namespace {

std::string ReportsOf(void (*failures)(SdlErrors&)) {
  SdlErrors errors;
  testing::internal::CaptureStderr();
  failures(errors);
  return testing::internal::GetCapturedStderr();
}

TEST(SdlErrorsTest, EachFailureIsToldOnceWithSdlsReason) {
  EXPECT_EQ(ReportsOf([](SdlErrors& errors) {
              SDL_SetError("Invalid texture");
              for (int frame = 0; frame < 3; ++frame) errors.Failed(-1, "SDL_RenderCopy");
              SDL_SetError("Device lost");
              errors.Report("the sound device");
              errors.Report("the sound device");
            }),
            "flonk: SDL_RenderCopy failed: Invalid texture\n"
            "flonk: the sound device failed: Device lost\n");
}

TEST(SdlErrorsTest, SuccessIsNotAFailure) {
  EXPECT_EQ(ReportsOf([](SdlErrors& errors) {
              SDL_SetError("stale");
              // Only a negative result is a failure; 0 and 1 both pass, the latter being a count.
              // SDL keeps its last error text through successes, so the failing call below still
              // prints "stale".
              EXPECT_FALSE(errors.Failed(0, "SDL_RenderClear"));
              EXPECT_FALSE(errors.Failed(1, "SDL_GetNumAudioDevices"));
              EXPECT_TRUE(errors.Failed(-1, "SDL_LockTexture"));
            }),
            "flonk: SDL_LockTexture failed: stale\n");
}

TEST(SdlErrorsTest, AFailureWithoutAReasonSaysSo) {
  EXPECT_EQ(ReportsOf([](SdlErrors& errors) {
              // Leaves SDL's error text empty, which the report has to replace with words.
              SDL_ClearError();
              errors.Report("SDL_RenderCopy");
            }),
            "flonk: SDL_RenderCopy failed: no reason given\n");
}

}  // namespace
}  // namespace flonk
