#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

#include "host/web/web_keys.h"

// The page's side of the host, in web_host.js.
extern "C" {
void flonk_install(void* host, char* keyText, char* codeText, void* image);
void flonk_uninstall();
void flonk_toggle_fullscreen();
void flonk_turn_down();
void flonk_set_layout(int x, int y, int width, int height, int sx, int sy);
void flonk_paint(const void* rects, int count);
void flonk_sleep(double millis);
void flonk_beep();
void flonk_ticked();
double flonk_time_of_day_millis();
void flonk_show_ended(int status);
void flonk_download(const char* bytes, int size);
void flonk_show_playing();
void flonk_show_replay_ended(const char* lines, const char* wentOff);
}

extern "C" {

EMSCRIPTEN_KEEPALIVE bool flonk_web_key(flonk::WebHost* host, bool down, bool repeat, bool ctrl,
                                        bool alt, bool altGraph, bool onScreen, double millis) {
  return host->TakeKey(down, repeat, ctrl, alt, altGraph, onScreen, millis);
}

EMSCRIPTEN_KEEPALIVE bool flonk_web_still_held(flonk::WebHost* host, double millis) {
  return host->StillHeld(millis);
}

EMSCRIPTEN_KEEPALIVE void flonk_web_layout(flonk::WebHost* host, int width, int height) {
  host->Layout(width, height);
}

EMSCRIPTEN_KEEPALIVE void flonk_web_save(flonk::WebHost* host) {
  host->Save();
}

EMSCRIPTEN_KEEPALIVE char* flonk_web_replay_buffer(flonk::WebHost* host, int size) {
  return host->ReplayBuffer(size);
}

EMSCRIPTEN_KEEPALIVE const char* flonk_web_open(flonk::WebHost* host) {
  return host->Open();
}

}  // extern "C"

namespace flonk {

namespace {

constexpr Micros kDisplayFrame{16'667};  // a display refreshing 60 times a second

}  // namespace

WebHost::WebHost()
    : origin_(emscripten_get_now()),
      startTimeOfDay_(std::llround(flonk_time_of_day_millis() * 1000)),
      colours_(RgbaByteColours(VgaPalette())) {
  flonk_install(this, keyText_, codeText_, image_.data());
}

WebHost::~WebHost() {
  Paint();  // the last frame, which no sleep followed
  flonk_uninstall();
}

Micros WebHost::Elapsed() {
  return Micros{std::llround((emscripten_get_now() - origin_) * 1000)};
}

std::optional<HostEvent> WebHost::PollEvent() {
  RepeatHeldKey();
  if (events_.empty()) return std::nullopt;
  const HostEvent next = events_.front();
  events_.pop_front();
  return next;
}

void WebHost::WaitUntil(Micros deadline) {
  // The picture is painted as the program goes to sleep, not at the browser's next frame: the
  // tab then wakes once a tick instead of twice, and the browser has no frame of its own to make.
  // The menu sleeps a hundred times a second: a short sleep soon after a paint leaves the
  // painting to the sleep after it, so that the page paints no more often than the display
  // shows, and what was drawn waits less than a frame longer.
  const Micros now = Elapsed();
  if (now - lastPaint_ >= kDisplayFrame || deadline - now >= kDisplayFrame) {
    Paint();
    lastPaint_ = now;
  }
  // A repeat that falls due does not end the sleep by itself: the page, which alone knows that
  // the key is still down then, wakes the program for it (StillHeld).
  for (;;) {
    RepeatHeldKey();
    const Micros now = Elapsed();
    if (!events_.empty() || now >= deadline) return;
    flonk_sleep(static_cast<double>((deadline - now).count()) / 1000);
  }
}

void WebHost::Show(const Pixels& frame) {
  // Frames may come far more often than the page paints them, and most change only a few small
  // places; only what changed is looked up in the palette and drawn again.
  tiles_.Take(frame);
}

void WebHost::Paint() {
  const std::vector<Rect> rects = tiles_.TakeRects();
  const Pixels& frame = tiles_.Frame();
  for (const Rect& rect : rects) {
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
      const auto begin = static_cast<std::size_t>(y) * kScreenWidth + rect.x;
      for (auto i = begin; i < begin + rect.width; ++i) image_[i] = colours_[frame[i]];
    }
  }
  if (!rects.empty()) flonk_paint(rects.data(), static_cast<int>(rects.size()));
}

void WebHost::Beep() {
  flonk_beep();
}

void WebHost::TickWaitBegins() {
  flonk_ticked();
}

Micros WebHost::PageTime(double millis) {
  const Micros now = Elapsed();
  if (!std::isfinite(millis)) return now;
  return std::clamp(Micros{std::llround((millis - origin_) * 1000)}, Micros{0}, now);
}

bool WebHost::StillHeld(double millis) {
  heldUntil_ = std::max(heldUntil_, PageTime(millis));
  const std::optional<Micros> next = repeat_.NextAt();
  return next && *next <= heldUntil_;
}

void WebHost::RepeatHeldKey() {
  for (int n = repeat_.Take(heldUntil_); n > 0; --n) {
    keys_.Take(WebKeyReport({KeyAction::Repeat, heldKey_, heldCode_}), events_);
  }
}

bool WebHost::TakeKey(bool down, bool repeat, bool ctrl, bool alt, bool altGraph, bool onScreen,
                      double millis) {
  const KeyAction action = !down ? KeyAction::Up : repeat ? KeyAction::Repeat : KeyAction::Down;
  // A key on the screen is held for as long as the finger was, by the events' own times: a page
  // held up by other work takes a tap's start and end late, maybe both at once, and the time it
  // took them says nothing of the finger. A repeat that fell due before the finger lifted comes
  // before the key's end; one due later never comes.
  if (onScreen && down) {
    heldKey_ = keyText_;
    heldCode_ = codeText_;
    heldUntil_ = PageTime(millis);
    repeat_.Start(heldUntil_);
  } else if (onScreen && heldKey_ == keyText_ && repeat_.Held()) {
    StillHeld(millis);
    RepeatHeldKey();
    repeat_.Stop();
  }
  const KeyAnswer answer =
      keys_.Take(WebKeyReport({action, keyText_, codeText_, ctrl, alt, altGraph}), events_);
  // F12 is left to the browser, whose own key it is.
  if (answer.window == WindowKey::Fullscreen) flonk_toggle_fullscreen();
  if (answer.window == WindowKey::Volume) flonk_turn_down();
  return answer.taken;
}

void WebHost::Layout(int width, int height) {
  const DisplayPlan plan = PlanDisplay({width, height}, Aspect::Vga4x3);
  const Rect& r = plan.picture;
  flonk_set_layout(r.x, r.y, r.width, r.height, plan.scaleX, plan.scaleY);
}

// Called by the page while the program sleeps: what goes wrong ends here, in the console.
void WebHost::Save() {
  if (!onSave) return;
  try {
    const std::string bytes = onSave();
    flonk_download(bytes.data(), static_cast<int>(bytes.size()));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "flonk: cannot save the run: %s\n", error.what());
  }
}

char* WebHost::ReplayBuffer(int size) {
  opened_.assign(static_cast<std::size_t>(std::max(size, 0)), '\0');
  return opened_.data();
}

const char* WebHost::Open() {
  refused_ = onOpen ? onOpen(opened_) : "the page plays no replays";
  opened_.clear();
  opened_.shrink_to_fit();
  return refused_.c_str();
}

}  // namespace flonk

void flonk::ShowProgramEnded(int status) {
  flonk_show_ended(status);
}

void flonk::ShowReplayPlaying() {
  flonk_show_playing();
}

void flonk::ShowReplayEnded(const std::string& lines, const std::string& wentOff) {
  flonk_show_replay_ended(lines.c_str(), wentOff.c_str());
}
