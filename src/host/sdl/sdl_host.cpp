#include "host/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <thread>

#include "host/local_time.h"
#include "host/screenshot.h"
#include "host/sdl/pictures_folder.h"
#include "host/sdl/sdl_keys.h"
#include "host/sdl/tell_user.h"

namespace flonk {

namespace {

// Room left on the desktop for the window's frame and title bar when the window gets the
// largest scale that fits.
constexpr int kFrameAllowanceX = 16;
constexpr int kFrameAllowanceY = 48;
constexpr int kFallbackRefreshHz = 60;
// Long enough to read the title; the game's own name is back soon after the last press.
constexpr Micros kVolumeShown{2'000'000};

}  // namespace

void SdlDeleter::operator()(SDL_Window* window) const {
  SDL_DestroyWindow(window);
}

SdlHost::SdlHost(const WindowOptions& options, SdlErrors& errors, int volume)
    : errors_(errors),
      origin_(std::chrono::steady_clock::now()),
      startTimeOfDay_(LocalTimeNow().sinceMidnight),
      aspect_(options.aspect),
      fullscreen_(options.fullscreen),
      scale_(options.scale),
      volume_(volume) {
  int scale = options.scale;
  if (scale <= 0) {
    SDL_Rect usable{0, 0, 640, 480};
    SDL_GetDisplayUsableBounds(0, &usable);
    scale = LargestWindowScale({usable.w - kFrameAllowanceX, usable.h - kFrameAllowanceY}, aspect_);
  }
  const Size size = WindowSize(scale, aspect_);
  openedSize_ = size;
  // A file manager's drop gives paths; dropped text, which nothing reads, would only be
  // allocated for nothing.
  SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
  SDL_EventState(SDL_DROPTEXT, SDL_DISABLE);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(SDL_CreateWindow(kGameTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 size.width, size.height, flags));
  if (!window_) CannotOpenWindow("no window: " + SdlReason());
  if (options.fullscreen) SDL_ShowCursor(SDL_DISABLE);

  presenter_ = MakePresenter(window_.get(), aspect_, XrgbColours(VgaPalette()), errors_);
  ReadRefreshPeriod();
  SDL_StartTextInput();
  Present();  // black until the program draws
}

SdlHost::~SdlHost() = default;

Micros SdlHost::Elapsed() {
  return std::chrono::duration_cast<Micros>(std::chrono::steady_clock::now() - origin_);
}

void SdlHost::ReadRefreshPeriod() {
  SDL_DisplayMode mode{};
  const int display = std::max(SDL_GetWindowDisplayIndex(window_.get()), 0);
  const int hz = SDL_GetDesktopDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
                     ? mode.refresh_rate
                     : kFallbackRefreshHz;
  refreshPeriod_ = Micros{1'000'000 / hz};
}

// Events.

std::optional<HostEvent> SdlHost::PollEvent() {
  TakeQueued();
  RestoreTitleIfDue();
  PresentIfDue();
  if (events_.empty()) return std::nullopt;
  const HostEvent next = events_.front();
  events_.pop_front();
  return next;
}

void SdlHost::WaitUntil(Micros deadline) {
  while (events_.empty()) {
    const Micros now = Elapsed();
    PresentIfDue();
    RestoreTitleIfDue();
    if (now >= deadline) return;
    // Wake for the deadline, for the refresh slot of a frame still waiting to be shown, or to
    // give the title back.
    Micros wake = Presentable() ? std::min(deadline, nextPresent_) : deadline;
    if (titleUntil_) wake = std::min(wake, *titleUntil_);
    const auto millis = std::min<std::int64_t>((wake - now).count() / 1000, INT_MAX);
    SDL_Event event;
    if (millis > 0) {
      if (SDL_WaitEventTimeout(&event, static_cast<int>(millis)) != 0) {
        Take(event);
        TakeQueued();
      }
    } else if (!TakeQueued()) {
      // Less than a millisecond to go: too short for SDL's timeout, so sleep it precisely.
      std::this_thread::sleep_until(origin_ + wake);
    }
  }
}

// Everything SDL has queued is taken before anything is drawn: a window event that asks for
// the picture again may come just before a reset of the GPU that took the textures, and drawn
// at once it would fail on them. (Under qemu the window's first events were still waiting when
// a test's reset came.)
bool SdlHost::TakeQueued() {
  SDL_Event event;
  bool took = false;
  while (SDL_PollEvent(&event) != 0) {
    Take(event);
    took = true;
  }
  return took;
}

void SdlHost::Take(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      events_.push_back({HostEvent::Kind::Quit});
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      switch (keys_.Take(SdlKeyReport(event), events_).window) {
        case WindowKey::None:
          break;
        case WindowKey::Fullscreen:
          ToggleFullscreen();
          break;
        case WindowKey::Volume:
          TurnDown();
          break;
        case WindowKey::Screenshot: {
          const ScreenshotOutcome shot = SaveScreenshotNow(frame_, aspect_, PicturesFolder());
          TellUser(shot.line, shot.saved ? Urgency::Note : Urgency::Problem);
          break;
        }
      }
      break;
    case SDL_WINDOWEVENT:
      TakeWindowEvent(event);
      break;
    case SDL_DROPFILE: {
      const std::unique_ptr<char, void (*)(void*)> path(event.drop.file, SDL_free);
      if (path && onDropped) onDropped(path.get());
      break;
    }
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      presenter_->TexturesLost();
      Redraw();
      break;
    default:
      break;
  }
}

void SdlHost::TakeWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
      ReadRefreshPeriod();
      break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      hidden_ = true;
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_EXPOSED:
      hidden_ = false;
      Redraw();
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      Redraw();
      break;
    case SDL_WINDOWEVENT_RESIZED:
      TakeResize({event.window.data1, event.window.data2});
      break;
    default:
      break;
  }
}

// Toggles what was asked for last, not the window's flags: the window manager updates those
// late, and a quick second Alt+Enter read from them would ask for the same state again.
void SdlHost::ToggleFullscreen() {
  fullscreen_ = !fullscreen_;
  errors_.Failed(
      SDL_SetWindowFullscreen(window_.get(), fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0),
      "SDL_SetWindowFullscreen");
  SDL_ShowCursor(fullscreen_ ? SDL_DISABLE : SDL_ENABLE);
}

// What the player chose.

Settings SdlHost::Chosen() const {
  return {{fullscreen_, scale_, aspect_}, volume_};
}

// The window's size counts only as the player left it: a fullscreen window's is the screen's,
// and a window manager may send the size the window was opened with back as a resize.
void SdlHost::TakeResize(Size size) {
  if (fullscreen_ || (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0) return;
  if (size == openedSize_) return;
  scale_ = LargestWindowScale(size, aspect_);
}

// The new loudness goes into the title, outside the game's picture, for a moment; in ASCII, as
// X11 gets a title's UTF-8 form only where the locale can convert it.
void SdlHost::TurnDown() {
  volume_ = QuieterVolume(volume_);
  beeper_.SetVolume(volume_);
  const std::string title = std::string(kGameTitle) + " - " + VolumeText(volume_);
  SDL_SetWindowTitle(window_.get(), title.c_str());
  titleUntil_ = Elapsed() + kVolumeShown;
}

void SdlHost::RestoreTitleIfDue() {
  if (!titleUntil_ || Elapsed() < *titleUntil_) return;
  SDL_SetWindowTitle(window_.get(), kGameTitle);
  titleUntil_.reset();
}

// The picture.

void SdlHost::Show(const Pixels& frame) {
  frame_ = frame;
  pending_ = true;
  PresentIfDue();
}

void SdlHost::PresentIfDue() {
  if (Presentable() && Elapsed() >= nextPresent_) Present();
}

// The window lost what it showed; it gets the current frame at once, once the events queued
// with this one are taken.
void SdlHost::Redraw() {
  presenter_->Invalidate();
  pending_ = true;
  nextPresent_ = Micros{0};
}

void SdlHost::Present() {
  const Micros start = Elapsed();
  // A frame the window already shows uses up no refresh slot.
  if (presenter_->Present(frame_)) nextPresent_ = start + refreshPeriod_;
  pending_ = false;
}

}  // namespace flonk
