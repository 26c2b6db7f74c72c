/*
 * Draws the picture on the CPU into the window's surface and has SDL send only the rectangles that
 * were drawn. Create decides whether the window suits this at all; a null from it leads
 * MakePresenter to the renderer. Present fetches the surface every time, fits the scaler to it,
 * and draws either the whole window or just the changed areas.
 */
#include "host/sdl/sdl_surface_presenter.h"

#include <SDL.h>

namespace flonk {

namespace {

// The scaler's output goes into the surface as 32-bit values with no conversion, so red, green and
// blue must lie exactly at these bits.
bool IsXrgb(const SDL_PixelFormat& format) {
  return format.BytesPerPixel == 4 && format.Rmask == 0xFF0000u && format.Gmask == 0xFF00u &&
         format.Bmask == 0xFFu;
}

}  // namespace

std::unique_ptr<SdlSurfacePresenter> SdlSurfacePresenter::Create(SDL_Window* window, Aspect aspect,
                                                                 const Colours& colours,
                                                                 SdlErrors& errors) {
  int width = 0;
  int height = 0;
  int pixelWidth = 0;
  int pixelHeight = 0;
  SDL_GetWindowSize(window, &width, &height);
  SDL_GetWindowSizeInPixels(window, &pixelWidth, &pixelHeight);
  if (width != pixelWidth || height != pixelHeight) return nullptr;
  // Without this, SDL backs the window's pixels with a GL texture on X11, and the GL driver
  // comes back in. SDL reads it once per video start, at the first window surface.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
  if (surface == nullptr || !IsXrgb(*surface->format)) return nullptr;
  return std::make_unique<SdlSurfacePresenter>(window, aspect, colours, errors);
}

SdlSurfacePresenter::SdlSurfacePresenter(SDL_Window* window, Aspect aspect, const Colours& colours,
                                         SdlErrors& errors)
    : SdlPresenter(errors), window_(window), aspect_(aspect), colours_(colours) {}

bool SdlSurfacePresenter::Present(const Pixels& frame) {
  // The surface is made anew after every change of the window's size.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) {
    errors_.Report("SDL_GetWindowSurface");
    return false;
  }
  const Size size{surface->w, surface->h};
  // The address alone would not do, as a new surface of another size may land where the old one
  // was.
  if (surface != surface_ || !scaler_ || scaler_->Output() != size) {
    scaler_.emplace(size, PlanDisplay(size, aspect_));
    surface_ = surface;
    whole_ = true;
  }
  // Leaving here, before the tiles take the frame and whole_ is cleared, keeps a pending full
  // redraw for the next call.
  if (SDL_MUSTLOCK(surface) && errors_.Failed(SDL_LockSurface(surface), "SDL_LockSurface")) {
    return false;
  }
  tiles_.Take(frame);
  // Taken on a full redraw too, though unused there, since that redraw covers these changes as
  // well.
  const std::vector<Rect> changed = tiles_.TakeRects();
  rects_.clear();
  if (whole_) {
    // The bars too: all of the window was lost.
    scaler_->Render(frame, colours_, {0, 0, size.width, size.height},
                    static_cast<std::uint32_t*>(surface->pixels), surface->pitch);
    rects_.assign(1, SDL_Rect{0, 0, size.width, size.height});
  } else {
    for (const Rect& area : changed) Draw(frame, area, surface);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  whole_ = false;
  // Nothing differed, so nothing is sent; a full redraw has always put its one rectangle in.
  if (rects_.empty()) return false;
  errors_.Failed(
      SDL_UpdateWindowSurfaceRects(window_, rects_.data(), static_cast<int>(rects_.size())),
      "SDL_UpdateWindowSurfaceRects");
  return true;
}

// Maps an area of the 320x200 frame to window pixels, and draws and notes just those. An area that
// covers no window pixel adds no rectangle, so Present may still find nothing to send.
void SdlSurfacePresenter::Draw(const Pixels& frame, const Rect& frameArea, SDL_Surface* surface) {
  const Rect area = scaler_->OutputArea(frameArea);
  if (area.width <= 0 || area.height <= 0) return;
  scaler_->Render(frame, colours_, area, static_cast<std::uint32_t*>(surface->pixels),
                  surface->pitch);
  rects_.push_back({area.x, area.y, area.width, area.height});
}

}  // namespace flonk
