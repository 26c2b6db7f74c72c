// The renderer's path through a lost GPU device, and without the memory for a texture. SDL's
// software renderer never loses anything, so the textures go through the linker's wrappers
// below, which play a driver whose reset makes every texture made before it unusable, as SDL
// warns that a device reset does.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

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

struct ResetCase {
  std::string name;
  SDL_EventType event;
};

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

  testing::internal::CaptureStderr();
  ++resets;
  SDL_Event event{};
  event.type = GetParam().event;
  SDL_PushEvent(&event);
  EXPECT_FALSE(host.PollEvent().has_value()) << "the game does not hear of it";
  Pixels yellow{};
  yellow.fill(14);
  ShowAndWait(yellow);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(MiddleColour(window), Xrgb(VgaPalette()[14]));
}

INSTANTIATE_TEST_SUITE_P(Events, DeviceResetTest,
                         testing::Values(ResetCase{"DeviceReset", SDL_RENDER_DEVICE_RESET},
                                         ResetCase{"TargetsReset", SDL_RENDER_TARGETS_RESET}),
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
