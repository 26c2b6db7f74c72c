#include "host/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/web/web_keys.h"

// The page's side of the host. Its state lives in Module.flonk; the listeners call back into
// the host object whose address they were given.

// clang-format off
EM_JS(void, flonk_install, (void* host, char* key, char* code, void* image, int* rows), {
  var page = Module.flonk = {
    host: host, image: image, rows: rows, wake: null, timer: 0, frame: 0, audio: null, tones: 0,
    width: 0, height: 0,
    // For the tests and the measurements: beeps asked for, frames painted, the status the
    // program ended with, and the milliseconds the program ran between its sleeps.
    beeps: 0, paints: 0, ended: null, busy: 0, resumed: performance.now(),
    canvas: document.getElementById('screen'),
    source: document.createElement('canvas'),
  };
  page.source.width = 320;
  page.source.height = 200;
  page.sourceContext = page.source.getContext('2d');
  page.pixels = page.sourceContext.createImageData(320, 200);
  page.context = page.canvas.getContext('2d', {alpha: false});
  page.paint = function(time, resized) {
    page.frame = 0;
    var start = performance.now();
    _flonk_web_paint(host);
    page.busy += performance.now() - start;
    // Only the rows that changed since the last paint are new in the image and are drawn again,
    // in whole multiples, so that they meet the rows already there; a resized canvas, which
    // starts out cleared, gets all of them.
    var top = HEAP32[page.rows >> 2], bottom = HEAP32[(page.rows >> 2) + 1];
    if (resized) {
      top = 0;
      bottom = 200;
    } else if (top >= bottom) {
      return;
    }
    var rowBytes = 320 * 4;
    page.pixels.data.set(
        HEAPU8.subarray(page.image + top * rowBytes, page.image + bottom * rowBytes),
        top * rowBytes);
    page.sourceContext.putImageData(page.pixels, 0, 0, 0, top, 320, bottom - top);
    var scale = page.canvas.height / 200;
    page.context.imageSmoothingEnabled = false;
    page.context.drawImage(page.source, 0, top, 320, bottom - top, 0, top * scale,
                           page.canvas.width, (bottom - top) * scale);
    page.paints++;
  };
  // A running audio context costs a few percent of a core even when silent, so it only runs
  // while a tone sounds. Making one takes the browser tens of milliseconds, which on the first
  // key would hold that key back from the game, so it is made here; browsers let it sound once
  // the page has had a key press or a click.
  var Audio = window.AudioContext || window.webkitAudioContext;
  if (Audio) {
    page.audio = new Audio();
    page.audio.suspend();
  }
  page.toggleFullscreen = function() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen().catch(function() {});
    }
  };
  page.wakeUp = function() {
    if (!page.wake) return;
    clearTimeout(page.timer);
    var wake = page.wake;
    page.wake = null;
    wake();
  };
  page.listeners = {
    keydown: function(e) {
      stringToUTF8(e.key, key, 32);
      stringToUTF8(e.code, code, 32);
      var taken = _flonk_web_key_down(host, e.ctrlKey, e.altKey, e.getModifierState('AltGraph'));
      if (taken) e.preventDefault();
      if (taken & 2) page.toggleFullscreen();
      page.wakeUp();
    },
    keyup: function(e) { _flonk_web_key_up(host); page.wakeUp(); },
    resize: function() {
      var ratio = window.devicePixelRatio || 1;
      _flonk_web_layout(host, Math.round(innerWidth * ratio), Math.round(innerHeight * ratio));
    },
  };
  for (var name in page.listeners) window.addEventListener(name, page.listeners[name]);
  page.listeners.resize();
});

EM_JS(void, flonk_uninstall, (), {
  var page = Module.flonk;
  for (var name in page.listeners) window.removeEventListener(name, page.listeners[name]);
  page.wakeUp();
});

EM_JS(void, flonk_set_layout, (int x, int y, int width, int height, int sx, int sy), {
  var page = Module.flonk;
  var ratio = window.devicePixelRatio || 1;
  var style = page.canvas.style;
  style.left = (x / ratio) + 'px';
  style.top = (y / ratio) + 'px';
  style.width = (width / ratio) + 'px';
  style.height = (height / ratio) + 'px';
  if (page.width != 320 * sx || page.height != 200 * sy) {
    page.canvas.width = page.width = 320 * sx;
    page.canvas.height = page.height = 200 * sy;
    page.paint(0, true);
  }
});

EM_JS(void, flonk_request_paint, (), {
  var page = Module.flonk;
  if (!page.frame) page.frame = requestAnimationFrame(page.paint);
});

EM_ASYNC_JS(void, flonk_sleep, (double millis), {
  var page = Module.flonk;
  page.busy += performance.now() - page.resumed;
  await new Promise(function(resolve) {
    page.wake = resolve;
    // Timers count whole milliseconds and would fire short of the deadline; the wait after that
    // would be held to the few milliseconds browsers give a timer set from a timer.
    page.timer = setTimeout(page.wakeUp, Math.ceil(millis));
  });
  page.resumed = performance.now();
});

EM_JS(void, flonk_beep, (), {
  var page = Module.flonk;
  page.beeps++;
  var audio = page.audio;
  if (!audio) return;
  audio.resume();
  page.tones++;
  var tone = audio.createOscillator();
  var level = audio.createGain();
  tone.type = 'square';
  tone.frequency.value = 800;
  level.gain.value = 0.1;
  tone.connect(level);
  level.connect(audio.destination);
  tone.onended = function() {
    if (--page.tones == 0) audio.suspend();
  };
  tone.start();
  tone.stop(audio.currentTime + 0.1);
});

EM_JS(double, flonk_time_of_day_millis, (), {
  var now = new Date();
  return ((now.getHours() * 60 + now.getMinutes()) * 60 + now.getSeconds()) * 1000 +
         now.getMilliseconds();
});

EM_JS(void, flonk_show_ended, (int status), {
  Module.flonk.ended = status;
  var notice = document.getElementById('ended');
  if (notice) notice.hidden = false;
});
// clang-format on

extern "C" {

EMSCRIPTEN_KEEPALIVE int flonk_web_key_down(flonk::WebHost* host, bool ctrl, bool alt,
                                            bool altGraph) {
  return host->TakeKeyDown(ctrl, alt, altGraph);
}

EMSCRIPTEN_KEEPALIVE void flonk_web_key_up(flonk::WebHost* host) {
  host->TakeKeyUp();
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
      startTimeOfDay_(std::llround(flonk_time_of_day_millis() * 1000)) {
  const Palette& palette = VgaPalette();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    // Bytes R, G, B, A in memory, as ImageData holds them.
    colours_[i] = 0xFF000000u | std::uint32_t{palette[i].b} << 16 |
                  std::uint32_t{palette[i].g} << 8 | palette[i].r;
  }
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
    changedBottom_ = std::max(changedBottom_, y + 1);
  }
  if (changedTop_ < changedBottom_) flonk_request_paint();
}

void WebHost::Paint() {
  const auto begin = static_cast<std::size_t>(changedTop_) * kScreenWidth;
  const auto end = static_cast<std::size_t>(std::max(changedTop_, changedBottom_)) * kScreenWidth;
  for (std::size_t i = begin; i < end; ++i) image_[i] = colours_[frame_[i]];
  paintedRows_ = {changedTop_, changedBottom_};
  changedTop_ = kScreenHeight;
  changedBottom_ = 0;
}

void WebHost::Beep() {
  flonk_beep();
}

int WebHost::TakeKeyDown(bool ctrl, bool alt, bool altGraph) {
  const WebKeyPress key = TranslateWebKey({keyText_, codeText_, ctrl, alt, altGraph});
  if (key.fullscreenToggle) {
    altDownHeld_ = false;  // that Alt went down for the page, not for the game
    return 3;
  }
  // Alt alone still ends a wait for a key, but only once it is clear that no Enter follows.
  if (key.altKey) {
    altDownHeld_ = true;
    return 1;
  }
  DeliverHeldAltDown();
  events_.push_back({HostEvent::Kind::KeyDown});
  if (key.press) events_.push_back({HostEvent::Kind::Key, key.press->character, key.press->scan});
  for (const char c : key.typed)
    events_.push_back({HostEvent::Kind::Key, static_cast<std::uint8_t>(c), 0});
  return key.Taken() ? 1 : 0;
}

void WebHost::TakeKeyUp() {
  DeliverHeldAltDown();
}

void WebHost::DeliverHeldAltDown() {
  if (!altDownHeld_) return;
  altDownHeld_ = false;
  events_.push_back({HostEvent::Kind::KeyDown});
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
