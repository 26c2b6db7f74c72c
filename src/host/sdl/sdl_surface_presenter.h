#pragma once
// The picture drawn on the CPU straight into the window's own pixels (shared memory on X11, no
// GL): only the tiles of the frame that differ from the one last shown are drawn again and
// sent (changed_tiles.h).
#include <SDL_rect.h>

#include <memory>
#include <optional>
#include <vector>

#include "host/changed_tiles.h"
#include "host/sdl/sdl_presenter.h"

struct SDL_Surface;

namespace flonk {

class SdlSurfacePresenter final : public SdlPresenter {
 public:
  // None where the window has no pixels of its own in 32-bit XRGB, or where the system scales
  // the window's pixels (high DPI): the renderer shows those sharper.
  static std::unique_ptr<SdlSurfacePresenter> Create(SDL_Window* window, Aspect aspect,
                                                     const Colours& colours, SdlErrors& errors);
  SdlSurfacePresenter(SDL_Window* window, Aspect aspect, const Colours& colours, SdlErrors& errors);

  bool Present(const Pixels& frame) override;
  void Invalidate() override { whole_ = true; }

 private:
  // Draws the picture's `frameArea` into `surface` and notes where in rects_.
  void Draw(const Pixels& frame, const Rect& frameArea, SDL_Surface* surface);

  SDL_Window* window_;
  Aspect aspect_;
  Colours colours_;
  std::optional<PictureScaler> scaler_;
  SDL_Surface* surface_ = nullptr;  // the surface scaler_ was made for
  ChangedTiles tiles_;              // of the frames given since the last present
  bool whole_ = true;
  std::vector<SDL_Rect> rects_;
};

}  // namespace flonk
