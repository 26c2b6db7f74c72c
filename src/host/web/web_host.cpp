/*
 * Connects the game to functions the page provides and to the calls the page makes back. Key calls
 * put events in a queue that PollEvent empties and that ends a wait. A frame takes two steps: Show
 * copies the changed rows and asks for a paint, and Paint later turns those rows into colours for
 * the page. The page is given buffers inside the WebHost at construction, so its calls back need a
 * living host.
 */
#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/web/web_keys.h"

// The page's side of the host, in web_host.js.
extern "C" {
void flonk_install(void* host, char* key, char* code, void* image, int* rows);
void flonk_uninstall();
void flonk_toggle_fullscreen();
void flonk_set_layout(int x, int y, int width, int height, int sx, int sy);
void flonk_request_paint();
void flonk_sleep(double millis);
void flonk_beep();
double flonk_time_of_day_millis();
void flonk_show_ended(int status);
}

extern "C" {

EMSCRIPTEN_KEEPALIVE bool flonk_web_key(flonk::WebHost* host, bool down, bool repeat, bool ctrl,
                                        bool alt, bool altGraph) {
  return host->TakeKey(down, repeat, ctrl, alt, altGraph);
}

EMSCRIPTEN_KEEPALIVE void flonk_web_paint(flonk::WebHost* host) {
  host->Paint();
}

EMSCRIPTEN_KEEPALIVE void flonk_web_layout(flonk::WebHost* host, int width, int height) {
  host->Layout(width, height);
}

}  // extern "C"

namespace flonk {

namespace {

// Eight pixels at a time: the browser's memcmp goes byte by byte.
bool SameRow(const std::uint8_t* a, const std::uint8_t* b) {
  // Needs a width divisible by 8, or the last copy would run past the row.
  for (int x = 0; x < kScreenWidth; x += 8) {
    std::uint64_t left = 0;
    std::uint64_t right = 0;
    std::memcpy(&left, a + x, 8);
    std::memcpy(&right, b + x, 8);
    if (left != right) return false;
  }
  return true;
}

}  // namespace

WebHost::WebHost()
    : origin_(emscripten_get_now()),
      startTimeOfDay_(std::llround(flonk_time_of_day_millis() * 1000)),
      colours_(RgbaByteColours(VgaPalette())) {
  // The page gets the addresses of members, so the object has to stay where it is until
  // flonk_uninstall.
  flonk_install(this, keyText_, codeText_, image_.data(), paintedRows_.data());
}

WebHost::~WebHost() {
  flonk_uninstall();
}

Micros WebHost::Elapsed() {
  return Micros{std::llround((emscripten_get_now() - origin_) * 1000)};
}

std::optional<HostEvent> WebHost::PollEvent() {
  if (events_.empty()) return std::nullopt;
  const HostEvent next = events_.front();
  events_.pop_front();
  return next;
}

void WebHost::WaitUntil(Micros deadline) {
  while (events_.empty()) {
    const Micros left = deadline - Elapsed();
    if (left.count() <= 0) return;
    // A sleep may end before the deadline, so the loop looks at queue and clock again; 1500 left
    // makes a sleep of 1.5 milliseconds.
    flonk_sleep(static_cast<double>(left.count()) / 1000);
  }
}

void WebHost::Show(const Pixels& frame) {
  // Frames may come far more often than the display shows them, and most change only a few
  // rows; the colours are looked up only for the rows that changed, once they are painted.
  for (int y = 0; y < kScreenHeight; ++y) {
    const auto row = static_cast<std::size_t>(y) * kScreenWidth;
    if (SameRow(&frame[row], &frame_[row])) continue;
    std::memcpy(&frame_[row], &frame[row], kScreenWidth);
    changedTop_ = std::min(changedTop_, y);
    // One span covers all changes: rows 3 and 10 give 3 to 11, the unchanged rows between
    // included.
    changedBottom_ = std::max(changedBottom_, y + 1);
  }
  // Rows of an earlier frame that are still unpainted ask again, even if this frame changed
  // nothing.
  if (changedTop_ < changedBottom_) flonk_request_paint();
}

void WebHost::Paint() {
  const auto begin = static_cast<std::size_t>(changedTop_) * kScreenWidth;
  // With no changes top is kScreenHeight and bottom 0; max makes the range empty instead of
  // reversed.
  const auto end = static_cast<std::size_t>(std::max(changedTop_, changedBottom_)) * kScreenWidth;
  for (std::size_t i = begin; i < end; ++i) image_[i] = colours_[frame_[i]];
  // Noted before the reset below, which would otherwise lose the rows just converted.
  paintedRows_ = {changedTop_, changedBottom_};
  changedTop_ = kScreenHeight;
  changedBottom_ = 0;
}

void WebHost::Beep() {
  flonk_beep();
}

bool WebHost::TakeKey(bool down, bool repeat, bool ctrl, bool alt, bool altGraph) {
  // A key coming up counts as Up even if repeat is set.
  const KeyAction action = !down ? KeyAction::Up : repeat ? KeyAction::Repeat : KeyAction::Down;
  const KeyAnswer answer =
      keys_.Take(WebKeyReport({action, keyText_, codeText_, ctrl, alt, altGraph}), events_);
  // F12 is left to the browser, whose own key it is.
  if (answer.window == WindowKey::Fullscreen) flonk_toggle_fullscreen();
  return answer.taken;
}

void WebHost::Layout(int width, int height) {
  const DisplayPlan plan = PlanDisplay({width, height}, Aspect::Vga4x3);
  const Rect& r = plan.picture;
  flonk_set_layout(r.x, r.y, r.width, r.height, plan.scaleX, plan.scaleY);
}

}  // namespace flonk

void flonk::ShowProgramEnded(int status) {
  flonk_show_ended(status);
}
