#include "host/sdl/sdl_presenter.h"

#include "host/sdl/environment.h"
#include "host/sdl/sdl_renderer_presenter.h"
#include "host/sdl/sdl_surface_presenter.h"

namespace flonk {

std::unique_ptr<SdlPresenter> MakePresenter(SDL_Window* window, Aspect aspect,
                                            const Colours& colours, SdlErrors& errors) {
  // Finding out whether the GL driver renders in software would mean loading it, the very cost
  // the CPU path avoids; and that path's cost follows what changes, so it stays small where a
  // GPU is at hand too.
  if (EnvironmentVariable("FLONK_PRESENT") != "gpu") {
    if (auto surface = SdlSurfacePresenter::Create(window, aspect, colours, errors)) {
      return surface;
    }
  }
  return std::make_unique<SdlRendererPresenter>(window, aspect, colours, errors);
}

}  // namespace flonk
