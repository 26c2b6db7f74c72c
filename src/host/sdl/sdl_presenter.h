#pragma once
// How the window's picture reaches the screen: drawn on the CPU into the window's own pixels
// (cheap on any machine, as only what changed is drawn and sent), or through an SDL renderer
// (where the window has no pixels of its own, or when asked for).
#include <memory>

#include "host/display_plan.h"
#include "host/picture_scaler.h"
#include "host/sdl/sdl_errors.h"
#include "screen/frame.h"

struct SDL_Window;

namespace flonk {

class SdlPresenter {
 public:
  virtual ~SdlPresenter() = default;
  // Puts `frame` on the screen; false when the window already showed it and nothing was sent.
  virtual bool Present(const Pixels& frame) = 0;
  // What the window showed is lost (exposed, resized): the next Present draws and sends all of
  // it.
  virtual void Invalidate() = 0;
  // The GPU device or its render targets were reset: with the picture, the textures made on it
  // are gone.
  virtual void TexturesLost() { Invalidate(); }

 protected:
  explicit SdlPresenter(SdlErrors& errors) : errors_(errors) {}
  // A failing call is likely to fail at every frame; it is told once.
  SdlErrors& errors_;
};

// The CPU path where the window has pixels of its own, unless FLONK_PRESENT=gpu asks for the
// renderer; the renderer otherwise. Throws std::runtime_error when neither works.
std::unique_ptr<SdlPresenter> MakePresenter(SDL_Window* window, Aspect aspect,
                                            const Colours& colours, SdlErrors& errors);

}  // namespace flonk
