#pragma once
// Failures of SDL. At start-up they stop the game; while it runs, it goes on as well as it can,
// and each kind of failure is told once, in one line with SDL's own account of it: a renderer
// call that fails at every frame must neither flood the terminal nor go unseen.
#include <set>
#include <string>

namespace flonk {

// What SDL says of its last failure; "no reason given" when it says nothing.
std::string SdlReason();

// Throws std::runtime_error("cannot open a window: " + cause), for main to tell the user.
[[noreturn]] void CannotOpenWindow(const std::string& cause);
// Throws std::runtime_error("cannot draw in the window: " + cause): the window is open, but SDL
// gives nothing to draw the picture with.
[[noreturn]] void CannotDrawInWindow(const std::string& cause);

// One for the whole run, shared by the host, its presenter and its beeper, so that a kind of
// failure is told once however many of them meet it.
class SdlErrors {
 public:
  // Whether an SDL status (negative on failure) tells a failure; the first one of `what` is
  // reported.
  bool Failed(int status, const char* what);
  // Tells the user that `what` failed, with SdlReason(), unless it was told before.
  void Report(const char* what);

 private:
  std::set<std::string> reported_;
};

}  // namespace flonk
