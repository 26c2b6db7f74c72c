#pragma once
// Failures of SDL while the game runs. The game goes on as well as it can, and each kind of
// failure is told once on stderr, in one line with SDL's own account of it: a renderer call
// that fails at every frame must neither flood the terminal nor go unseen.
#include <set>
#include <string>

namespace flonk {

class SdlErrors {
 public:
  // Whether an SDL status (negative on failure) tells a failure; the first one of `what` is
  // reported.
  bool Failed(int status, const char* what);
  // Reports that `what` failed, with SDL_GetError(), unless it was reported before.
  void Report(const char* what);

 private:
  std::set<std::string> reported_;
};

}  // namespace flonk
