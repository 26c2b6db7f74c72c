#pragma once
// The host in a browser tab: the picture in a canvas, the keyboard from the page, the clock
// from performance.now(), the beep through WebAudio. Waits give the tab back to the browser
// (the program is built with Asyncify), so a waiting game costs nothing.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

#include "host/changed_tiles.h"
#include "host/display_plan.h"
#include "host/key_events.h"
#include "host/key_repeat.h"
#include "host/picture_scaler.h"
#include "screen/host.h"

namespace flonk {

class WebHost final : public Host {
 public:
  // Takes the page's canvas and keyboard.
  WebHost();
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  Micros StartTimeOfDay() override { return startTimeOfDay_; }
  Micros Elapsed() override;
  std::optional<HostEvent> PollEvent() override;
  void Show(const Pixels& frame) override;
  void WaitUntil(Micros deadline) override;
  void Beep() override;
  // Counted by the page, which keeps the screen awake while the picture moves.
  void TickWaitBegins() override;

  // From the page's listeners, between the program's waits.
  // A key went down, repeated or came up, its key and code in keyText_ and codeText_; gives
  // whether the page is to keep it from the browser. A key on the screen (`onScreen`) does not
  // repeat by itself: the host repeats it while it is held. `millis` is the event's own time
  // stamp, on performance.now()'s scale.
  bool TakeKey(bool down, bool repeat, bool ctrl, bool alt, bool altGraph, bool onScreen,
               double millis);
  // The key held on the screen is still down at `millis` (performance.now()), which the page
  // says once it has handled every event before then; gives whether a repeat is due, so that the
  // page wakes the program for it.
  bool StillHeld(double millis);
  // The page is `width` x `height` device pixels now.
  void Layout(int width, int height);
  // The page's replay controls. Save: the page downloads what onSave gives. Open: the page
  // writes a file of `size` bytes to ReplayBuffer(size), then gives what onOpen says of it:
  // empty when it plays, else why not.
  void Save();
  char* ReplayBuffer(int size);
  const char* Open();

  // Set by the program: the run so far as a replay file's bytes; a replay file opened, and
  // whether it plays (empty) or why it does not.
  std::function<std::string()> onSave;
  std::function<std::string(std::string_view)> onOpen;
  // The run going on ends as by a close of the window; a program asleep wakes.
  void EndRun() { events_.push_back({HostEvent::Kind::Quit}); }
  // Keys and touches so far go nowhere.
  void DropEvents() { events_.clear(); }

 private:
  // Brings image_ up to the last frame shown where it changed and has the page draw those
  // rectangles again.
  void Paint();
  // The key held on the screen repeats as often as its repeats fell due while it is known to
  // be held.
  void RepeatHeldKey();
  // A time on performance.now()'s scale as the program's elapsed time, never later than now.
  Micros PageTime(double millis);

  double origin_ = 0;  // performance.now() at the start, in milliseconds
  Micros startTimeOfDay_{0};
  Colours colours_;     // as ImageData holds them
  ChangedTiles tiles_;  // of the frames shown, not yet in image_; all of them at the start
  std::array<std::uint32_t, kScreenWidth * kScreenHeight> image_{};  // what the page paints
  Micros lastPaint_{-1'000'000};
  std::deque<HostEvent> events_;
  KeyEvents keys_;
  char keyText_[32] = {};  // the page writes the event's `key` and `code` here
  char codeText_[32] = {};
  KeyRepeat repeat_;  // of the key held on the screen, named heldKey_ and heldCode_
  std::string heldKey_;
  std::string heldCode_;
  Micros heldUntil_{0};  // the latest moment the page knows the held key to be down
  std::string opened_;   // the replay file the page opened
  std::string refused_;  // why it does not play
};

// The page says that the program has ended and offers to start it again.
void ShowProgramEnded(int status);
// The page says that a replay plays, and then how it ended: `lines` as `--verify` prints them,
// `wentOff` where the playback went another way than the run, empty when it did not.
void ShowReplayPlaying();
void ShowReplayEnded(const std::string& lines, const std::string& wentOff);

}  // namespace flonk
