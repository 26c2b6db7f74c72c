#pragma once
// The host people play on: one SDL window that shows the picture crisply at any size, the
// keyboard as the BIOS gave it, the time of day, and the beep. Includes no SDL header, so
// that main can make one.
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "host/display_plan.h"
#include "host/key_events.h"
#include "host/sdl/sdl_beep.h"
#include "host/sdl/sdl_errors.h"
#include "host/sdl/sdl_presenter.h"
#include "host/sdl/sdl_video.h"
#include "host/settings.h"
#include "host/window_options.h"
#include "screen/host.h"

struct SDL_Window;
union SDL_Event;

namespace flonk {

struct SdlDeleter {
  void operator()(SDL_Window* window) const;
};

class SdlHost final : public Host {
 public:
  // Opens the window; throws std::runtime_error with the cause when there is no display. Every
  // failure of SDL from then on goes to `errors`, which outlives the host. The beep starts at
  // `volume`.
  SdlHost(const WindowOptions& options, SdlErrors& errors, int volume = kLoudest);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  Micros StartTimeOfDay() override { return startTimeOfDay_; }
  Micros Elapsed() override;
  std::optional<HostEvent> PollEvent() override;
  void Show(const Pixels& frame) override;
  void WaitUntil(Micros deadline) override;
  void Beep() override { beeper_.Beep(); }

  // What the player has made of the window and the beep by now: fullscreen as Alt+Enter left
  // it, the scale of the window as the player last sized it, the volume as F9 left it.
  Settings Chosen() const;

  // Called with the path of each file dropped on the window, as the host takes its events.
  std::function<void(const std::string& path)> onDropped;
  // The run going on ends as by a close of the window, at the program's next look for an
  // event; the window stays open for what comes next.
  void EndRun() { events_.push_back({HostEvent::Kind::Quit}); }

 private:
  bool TakeQueued();
  void Take(const SDL_Event& event);
  void TakeWindowEvent(const SDL_Event& event);
  void ToggleFullscreen();
  void TurnDown();
  void TakeResize(Size size);
  void RestoreTitleIfDue();
  void ReadRefreshPeriod();

  void PresentIfDue();
  void Present();
  void Redraw();
  bool Presentable() const { return pending_ && !hidden_; }

  SdlErrors& errors_;

  // The clock: the time of day once, at the origin of a steady clock.
  std::chrono::steady_clock::time_point origin_;
  Micros startTimeOfDay_{0};

  SdlVideo video_;
  std::unique_ptr<SDL_Window, SdlDeleter> window_;
  Aspect aspect_;
  bool fullscreen_;  // what Alt+Enter asked for last
  int scale_;        // as the window was opened, or as the player sized it since
  Size openedSize_;
  int volume_;
  std::optional<Micros> titleUntil_;  // the title says the volume until then
  std::unique_ptr<SdlPresenter> presenter_;

  Pixels frame_{};
  bool pending_ = false;  // frame_ is not on the display yet
  bool hidden_ = false;   // hidden or minimised: nobody would see a present
  Micros refreshPeriod_{16'667};
  Micros nextPresent_{0};

  std::deque<HostEvent> events_;
  KeyEvents keys_;

  SdlBeeper beeper_{errors_, volume_};
};

}  // namespace flonk
