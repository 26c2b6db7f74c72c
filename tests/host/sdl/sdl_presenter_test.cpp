// The presenters on SDL's invisible driver, whose window has pixels of its own in memory.
#include "host/sdl/sdl_presenter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "environment.h"
#include "host/sdl/sdl_renderer_presenter.h"
#include "host/sdl/sdl_surface_presenter.h"
#include "host/sdl/sdl_video.h"

namespace flonk {
namespace {

// A hidden window on the dummy driver for the length of one test. The driver has to be chosen
// before SdlVideo starts SDL, which reads the variable then. Presenters are declared after this
// object in the tests, so they are destroyed before the window they draw to.
struct DummyWindow {
  DummyWindow() {
    SetEnvironment("SDL_VIDEODRIVER", "dummy");
    video = std::make_unique<SdlVideo>();
    // An awkward size on purpose of coverage: 1001 and 751 are no whole multiples of 320 and 200,
    // and 1001:751 is not quite 4:3, so the scaler cannot get by with an even factor.
    window = SDL_CreateWindow("presenter", 0, 0, 1001, 751, SDL_WINDOW_HIDDEN);
  }
  ~DummyWindow() {
    // The window goes while SDL's video is still held, and the variable is cleared last so that
    // later tests start without it.
    SDL_DestroyWindow(window);
    video.reset();
    UnsetEnvironment("SDL_VIDEODRIVER");
  }
  std::unique_ptr<SdlVideo> video;
  SDL_Window* window = nullptr;
  SdlErrors errors;
};

// Neighbouring pixels differ by 2 or 3 (0, 2, 4, 7, 9, ...), also where the byte wraps: pixel 109
// is 254 and pixel 110 is 0. A picture shifted by a pixel therefore has other colour numbers
// everywhere.
Pixels Pattern() {
  Pixels frame{};
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i * 7 / 3);
  return frame;
}

// Whether the window's pixels are the whole picture of `frame` at their size; the surface's
// unused byte need not be set.
testing::AssertionResult ShowsPicture(SDL_Window* window, const Pixels& frame) {
  const SDL_Surface* surface = SDL_GetWindowSurface(window);
  const std::vector<std::uint32_t> expected =
      ScalePicture(frame, VgaPalette(), {surface->w, surface->h}, Aspect::Vga4x3);
  // The expected picture is packed, `w` pixels to a row, while the surface's rows are `pitch`
  // bytes apart and may be padded. Hence the row is found in bytes first and only then read as
  // 32-bit pixels.
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      if ((row[x] & 0xFFFFFF) != (expected[y * surface->w + x] & 0xFFFFFF)) {
        return testing::AssertionFailure()
               << "pixel " << x << "," << y << " of " << surface->w << "x" << surface->h;
      }
    }
  }
  return testing::AssertionSuccess();
}

// Present returns whether it had anything to send, which is what the true and false expectations
// below rest on.
TEST(SdlSurfacePresenter, DrawsWhatTheScalerDrawsAndSendsOnlyChanges) {
  DummyWindow dummy;
  ASSERT_NE(dummy.window, nullptr) << SDL_GetError();
  auto presenter = SdlSurfacePresenter::Create(dummy.window, Aspect::Vga4x3,
                                               XrgbColours(VgaPalette()), dummy.errors);
  ASSERT_NE(presenter, nullptr);
  Pixels frame = Pattern();
  EXPECT_TRUE(presenter->Present(frame));
  EXPECT_FALSE(presenter->Present(frame)) << "the same frame again";

  // Row 100, column 200. Flipping all eight bits is sure to give another colour number. The whole
  // window is compared afterwards, so the parts that did not change must still be right too.
  frame[100 * kScreenWidth + 200] ^= 0xFF;
  EXPECT_TRUE(presenter->Present(frame)) << "one pixel changed";
  EXPECT_TRUE(ShowsPicture(dummy.window, frame));

  presenter->Invalidate();
  EXPECT_TRUE(presenter->Present(frame)) << "after the window lost its pixels";
}

TEST(SdlSurfacePresenter, FollowsTheWindowToANewSize) {
  DummyWindow dummy;
  auto presenter = SdlSurfacePresenter::Create(dummy.window, Aspect::Vga4x3,
                                               XrgbColours(VgaPalette()), dummy.errors);
  ASSERT_NE(presenter, nullptr);
  const Pixels frame = Pattern();
  EXPECT_TRUE(presenter->Present(frame));
  // The frame stays the same, so only the new size can make the next Present return true. SDL
  // drops the old window surface on a resize, which is why it is asked for again below.
  SDL_SetWindowSize(dummy.window, 640, 480);
  EXPECT_TRUE(presenter->Present(frame)) << "a new size draws all again";
  EXPECT_EQ(SDL_GetWindowSurface(dummy.window)->w, 640);
  EXPECT_TRUE(ShowsPicture(dummy.window, frame));
}

TEST(MakePresenter, TheGpuPathWhenAskedFor) {
  DummyWindow dummy;
  SetEnvironment("FLONK_PRESENT", "gpu");
  const auto presenter =
      MakePresenter(dummy.window, Aspect::Vga4x3, XrgbColours(VgaPalette()), dummy.errors);
  // Cleared before the first ASSERT, which would leave the test at once and let the setting reach
  // later tests.
  UnsetEnvironment("FLONK_PRESENT");
  ASSERT_NE(dynamic_cast<SdlRendererPresenter*>(presenter.get()), nullptr);
  const Pixels frame = Pattern();
  EXPECT_TRUE(presenter->Present(frame));
  EXPECT_FALSE(presenter->Present(frame)) << "the same frame again";
  presenter->Invalidate();
  EXPECT_TRUE(presenter->Present(frame)) << "after the window lost its pixels";
}

// Counts on FLONK_PRESENT being unset, as the test above leaves it.
TEST(MakePresenter, TheCpuPathByDefault) {
  DummyWindow dummy;
  const auto presenter =
      MakePresenter(dummy.window, Aspect::Vga4x3, XrgbColours(VgaPalette()), dummy.errors);
  EXPECT_NE(dynamic_cast<SdlSurfacePresenter*>(presenter.get()), nullptr);
}

}  // namespace
}  // namespace flonk
