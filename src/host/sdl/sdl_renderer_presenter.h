#pragma once
// The picture through an SDL renderer, on the GPU where there is one: the frame as a 320x200
// texture, whole multiples with the nearest pixel into a texture of its own, and that one
// smoothed into the window.
#include <memory>

#include "host/sdl/sdl_presenter.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace flonk {

struct SdlRendererDeleter {
  void operator()(SDL_Renderer* renderer) const;
  void operator()(SDL_Texture* texture) const;
};

class SdlRendererPresenter final : public SdlPresenter {
 public:
  // Throws std::runtime_error (CannotDrawInWindow) when the window gets no renderer or the
  // renderer no texture for the frame.
  SdlRendererPresenter(SDL_Window* window, Aspect aspect, const Colours& colours,
                       SdlErrors& errors);

  bool Present(const Pixels& frame) override;
  void Invalidate() override { valid_ = false; }
  void TexturesLost() override;

 private:
  bool MakeFrameTexture();
  void Upload(const Pixels& frame);
  void Draw();
  SDL_Texture* Intermediate(int scaleX, int scaleY);

  std::unique_ptr<SDL_Renderer, SdlRendererDeleter> renderer_;
  // Both are made again when first needed after the device lost them.
  std::unique_ptr<SDL_Texture, SdlRendererDeleter> frameTexture_;  // 320x200, nearest pixel
  std::unique_ptr<SDL_Texture, SdlRendererDeleter> intermediate_;  // whole multiples, smoothed
  int intermediateScaleX_ = 0;
  int intermediateScaleY_ = 0;
  bool renderTargets_ = false;
  int maxTexture_ = 0;
  Aspect aspect_;
  Colours colours_;
  Pixels shown_{};
  bool valid_ = false;  // the window shows shown_
};

}  // namespace flonk
