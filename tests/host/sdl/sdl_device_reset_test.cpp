// The renderer's path through a lost GPU device, and without the memory for a texture. SDL's
// software renderer never loses anything, so the textures go through the linker's wrappers
// below, which play a driver whose reset makes every texture made before it unusable, as SDL
// warns that a device reset does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "case_name.h"
#include "environment.h"
#include "host/sdl/sdl_host.h"
#include "host/sdl/sdl_renderer_presenter.h"
#include "only_window.h"

namespace {

// How many resets the played driver has gone through; each texture keeps the count it was
// made at in its user data.
std::intptr_t resets = 0;
// While set, the played driver has no memory left for a texture.
bool texturesRefused = false;

bool Lost(SDL_Texture* texture) {
  return reinterpret_cast<std::intptr_t>(SDL_GetTextureUserData(texture)) != resets;
}

}  // namespace

extern "C" {
SDL_Texture* __real_SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w,
                                      int h);
int __real_SDL_LockTexture(SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch);
int __real_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                          const SDL_Rect* target);

SDL_Texture* __wrap_SDL_CreateTexture(SDL_Renderer* renderer, Uint32 format, int access, int w,
                                      int h) {
  if (texturesRefused) {
    SDL_SetError("out of video memory");
    return nullptr;
  }
  SDL_Texture* texture = __real_SDL_CreateTexture(renderer, format, access, w, h);
  if (texture != nullptr) SDL_SetTextureUserData(texture, reinterpret_cast<void*>(resets));
  return texture;
}

int __wrap_SDL_LockTexture(SDL_Texture* texture, const SDL_Rect* rect, void** pixels, int* pitch) {
  if (Lost(texture)) return SDL_SetError("the texture went with the device");
  return __real_SDL_LockTexture(texture, rect, pixels, pitch);
}

int __wrap_SDL_RenderCopy(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Rect* source,
                          const SDL_Rect* target) {
  if (Lost(texture)) return SDL_SetError("the texture went with the device");
  return __real_SDL_RenderCopy(renderer, texture, source, target);
}
}

namespace flonk {
namespace {

using namespace std::chrono_literals;

// The colour at the middle of the window, as 0xRRGGBB.
std::uint32_t MiddleColour(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const SDL_Rect middle{width / 2, height / 2, 1, 1};
  std::uint32_t pixel = 0;
  SDL_RenderReadPixels(renderer, &middle, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  return pixel & 0xFFFFFF;
}

std::uint32_t Xrgb(Rgb colour) {
  return static_cast<std::uint32_t>(colour.r << 16 | colour.g << 8 | colour.b);
}

SDL_Event WindowEvent(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

SDL_Event OfType(Uint32 type) {
  SDL_Event event{};
  event.type = type;
  return event;
}

// What SDL's queue holds when the driver has reset: the reset, and in some cases events that
// ask for the picture again queued before it (as under qemu, where the window's own events
// from its creation were still waiting when the reset came).
struct ResetCase {
  std::string name;
  std::vector<SDL_Event> events;
};

void PrintTo(const ResetCase& c, std::ostream* out) {
  *out << c.name;
}

class DeviceResetTest : public testing::TestWithParam<ResetCase> {
 protected:
  static void SetUpTestSuite() {
    SetEnvironment("SDL_VIDEODRIVER", "dummy");
    SetEnvironment("SDL_AUDIODRIVER", "dummy");
    SetEnvironment("FLONK_PRESENT", "gpu");
  }
  static void TearDownTestSuite() { UnsetEnvironment("FLONK_PRESENT"); }

  // Shows `frame` and waits long enough for it to be presented.
  void ShowAndWait(const Pixels& frame) {
    host.Show(frame);
    host.WaitUntil(host.Elapsed() + 50ms);
  }

  SdlErrors errors;
  SdlHost host{WindowOptions{}, errors};
};

TEST_P(DeviceResetTest, TheTexturesAreMadeAgainAndTheFrameShown) {
  SDL_Window* window = OnlyWindow();
  ASSERT_NE(SDL_GetRenderer(window), nullptr) << "the renderer's path";
  ShowAndWait(Pixels{});
  // Whatever the window's creation left in the queue is taken before the reset.
  EXPECT_FALSE(host.PollEvent().has_value());

  testing::internal::CaptureStderr();
  ++resets;
  for (SDL_Event event : GetParam().events) SDL_PushEvent(&event);
  EXPECT_FALSE(host.PollEvent().has_value()) << "the game does not hear of it";
  Pixels yellow{};
  yellow.fill(14);
  ShowAndWait(yellow);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(MiddleColour(window), Xrgb(VgaPalette()[14]));
}

// The same through a wait, which SDL wakes at the first event queued.
TEST_P(DeviceResetTest, AWaitTakesTheResetBeforeItDraws) {
  ShowAndWait(Pixels{});
  EXPECT_FALSE(host.PollEvent().has_value());

  testing::internal::CaptureStderr();
  ++resets;
  for (SDL_Event event : GetParam().events) SDL_PushEvent(&event);
  host.WaitUntil(host.Elapsed() + 50ms);
  Pixels yellow{};
  yellow.fill(14);
  ShowAndWait(yellow);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(MiddleColour(OnlyWindow()), Xrgb(VgaPalette()[14]));
}

INSTANTIATE_TEST_SUITE_P(
    Events, DeviceResetTest,
    testing::Values(
        ResetCase{"DeviceReset", {OfType(SDL_RENDER_DEVICE_RESET)}},
        ResetCase{"TargetsReset", {OfType(SDL_RENDER_TARGETS_RESET)}},
        ResetCase{"DeviceResetAfterExposure",
                  {WindowEvent(SDL_WINDOWEVENT_SHOWN), WindowEvent(SDL_WINDOWEVENT_EXPOSED),
                   OfType(SDL_RENDER_DEVICE_RESET)}},
        ResetCase{"TargetsResetAfterResize",
                  {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), OfType(SDL_RENDER_TARGETS_RESET)}}),
    CaseName<ResetCase>);

// At the start the renderer is there, so the window is open; without a texture it cannot be
// drawn in, and the game stops with SDL's reason.
TEST(RendererWithoutTextures, StopsTheStartSayingWhy) {
  SetEnvironment("SDL_VIDEODRIVER", "dummy");
  SdlVideo video;
  SDL_Window* window = SDL_CreateWindow("no textures", 0, 0, 640, 480, SDL_WINDOW_HIDDEN);
  ASSERT_NE(window, nullptr) << SDL_GetError();
  SdlErrors errors;
  texturesRefused = true;
  try {
    SdlRendererPresenter presenter(window, Aspect::Vga4x3, XrgbColours(VgaPalette()), errors);
    ADD_FAILURE() << "a renderer presenter without a texture";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(),
                 "cannot draw in the window: no texture for the picture: out of video memory");
  }
  texturesRefused = false;
  SDL_DestroyWindow(window);
  UnsetEnvironment("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace flonk
