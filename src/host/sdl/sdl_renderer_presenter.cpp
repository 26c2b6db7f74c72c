/*
 * Draws frames of palette indexes through an SDL renderer. Present turns a new frame into colours
 * in a streaming texture, draws that into the window, stretched by way of a second texture when
 * the plan asks for smoothing, and only then shows it. Both textures belong to the renderer and
 * are made again on demand after TexturesLost. A copy of the last frame, with a flag saying that
 * it still counts, lets an unchanged frame cost one comparison.
 */
#include "host/sdl/sdl_renderer_presenter.h"

#include <SDL.h>

#include <algorithm>

namespace flonk {

namespace {

// Tries each set of flags in turn and gives the first renderer that SDL can make, which the caller
// then owns. Null means that all three failed, and SDL's error is then that of the last try.
SDL_Renderer* CreateRenderer(SDL_Window* window) {
  // Vsync where the display has it, then any accelerated renderer, then software.
  const Uint32 choices[] = {SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC,
                            SDL_RENDERER_ACCELERATED, SDL_RENDERER_SOFTWARE};
  for (const Uint32 flags : choices) {
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags)) return renderer;
  }
  return nullptr;
}

}  // namespace

void SdlRendererDeleter::operator()(SDL_Renderer* renderer) const {
  SDL_DestroyRenderer(renderer);
}
// A texture has to go before its renderer, since destroying the renderer frees the textures still
// on it. The class declares its textures after the renderer, so they are destroyed first.
void SdlRendererDeleter::operator()(SDL_Texture* texture) const {
  SDL_DestroyTexture(texture);
}

SdlRendererPresenter::SdlRendererPresenter(SDL_Window* window, Aspect aspect,
                                           const Colours& colours, SdlErrors& errors)
    : SdlPresenter(errors), aspect_(aspect), colours_(colours) {
  renderer_.reset(CreateRenderer(window));
  if (!renderer_) CannotDrawInWindow("no renderer: " + SdlReason());
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_.get(), &info);
  renderTargets_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  // A renderer may report 0 when it knows no limit; 16384 stands in for it. The smaller side
  // counts for both directions: 8192 by 0 gives 8192.
  maxTexture_ = std::min(info.max_texture_width > 0 ? info.max_texture_width : 16384,
                         info.max_texture_height > 0 ? info.max_texture_height : 16384);

  if (!MakeFrameTexture()) CannotDrawInWindow("no texture for the picture: " + SdlReason());
}

bool SdlRendererPresenter::MakeFrameTexture() {
  frameTexture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight));
  if (!frameTexture_) return false;
  SDL_SetTextureScaleMode(frameTexture_.get(), SDL_ScaleModeNearest);
  return true;
}

// SDL says that after a reset of the device every texture must be made again; after a reset of
// the render targets only their contents are lost, but making both textures again costs little
// and leaves one way through either.
void SdlRendererPresenter::TexturesLost() {
  frameTexture_.reset();
  intermediate_.reset();
  valid_ = false;
}

// The comparison holds only while valid_ is set, so after Invalidate or TexturesLost even the same
// frame is drawn and sent again.
bool SdlRendererPresenter::Present(const Pixels& frame) {
  if (valid_ && frame == shown_) return false;
  if (!frameTexture_ && !MakeFrameTexture()) {
    errors_.Report("SDL_CreateTexture");
    return false;
  }
  Upload(frame);
  Draw();
  SDL_RenderPresent(renderer_.get());
  shown_ = frame;
  valid_ = true;
  return true;
}

void SdlRendererPresenter::Upload(const Pixels& frame) {
  void* pixels = nullptr;
  int pitch = 0;
  if (errors_.Failed(SDL_LockTexture(frameTexture_.get(), nullptr, &pixels, &pitch),
                     "SDL_LockTexture")) {
    return;
  }
  for (int y = 0; y < kScreenHeight; ++y) {
    // The pitch is in bytes and may exceed the 320 * 4 = 1280 that a row needs, so rows are found
    // by bytes: with a pitch of 1536, row 2 starts at byte 3072.
    auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + y * pitch);
    const std::uint8_t* source = frame.data() + y * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) row[x] = colours_[source[x]];
  }
  SDL_UnlockTexture(frameTexture_.get());
}

void SdlRendererPresenter::Draw() {
  SDL_Renderer* renderer = renderer_.get();
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const DisplayPlan plan = PlanDisplay({width, height}, aspect_, maxTexture_);
  const Rect& r = plan.picture;
  const SDL_Rect picture{r.x, r.y, r.width, r.height};

  SDL_Texture* source = frameTexture_.get();
  if (plan.smoothed && r.width > 0 && r.height > 0) {
    // Whole multiples with the nearest pixel first; only the last fraction is smoothed.
    if (SDL_Texture* target = Intermediate(plan.scaleX, plan.scaleY)) {
      const bool drawn =
          !errors_.Failed(SDL_SetRenderTarget(renderer, target), "SDL_SetRenderTarget") &&
          !errors_.Failed(SDL_RenderCopy(renderer, source, nullptr, nullptr), "SDL_RenderCopy");
      // Done whether or not the copy worked: the clear and the last copy below must go to the
      // window, not into the intermediate texture.
      errors_.Failed(SDL_SetRenderTarget(renderer, nullptr), "SDL_SetRenderTarget");
      // Otherwise the source stays the frame's own texture, and the picture is stretched straight
      // to its size with the nearest pixel.
      if (drawn) source = target;
    }
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  errors_.Failed(SDL_RenderClear(renderer), "SDL_RenderClear");
  if (r.width > 0 && r.height > 0) {
    errors_.Failed(SDL_RenderCopy(renderer, source, nullptr, &picture), "SDL_RenderCopy");
  }
}

// Gives the texture for the enlarged frame, 960x600 for scales of 3 and 3, and keeps it until the
// scales change. Null, without render targets or when the texture cannot be made, tells Draw to do
// without it.
SDL_Texture* SdlRendererPresenter::Intermediate(int scaleX, int scaleY) {
  if (!renderTargets_) return nullptr;
  if (intermediate_ && scaleX == intermediateScaleX_ && scaleY == intermediateScaleY_) {
    return intermediate_.get();
  }
  intermediate_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888,
                                        SDL_TEXTUREACCESS_TARGET, kScreenWidth * scaleX,
                                        kScreenHeight * scaleY));
  if (!intermediate_) {
    errors_.Report("SDL_CreateTexture");
    return nullptr;
  }
  // This mode applies when the texture is copied to the window; the copy into it follows the frame
  // texture's nearest mode.
  SDL_SetTextureScaleMode(intermediate_.get(), SDL_ScaleModeLinear);
  intermediateScaleX_ = scaleX;
  intermediateScaleY_ = scaleY;
  return intermediate_.get();
}

}  // namespace flonk
