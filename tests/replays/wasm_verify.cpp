// `flonk --verify` for node: the same playback and the same lines as the game's, reading the
// replay through node's own file system, so that the corpus is verified as wasm too.
#include <cstdio>
#include <string>
#include <string_view>

#include "app/replay_run.h"

int main(int argc, char** argv) {
  if (argc != 3 || std::string_view(argv[1]) != "--verify") {
    std::fputs("usage: wasm_verify --verify FILE\n", stderr);
    return 2;
  }
  const flonk::Verdict verdict = flonk::VerifyReplay(argv[2]);
  if (!verdict.complaint.empty()) std::fprintf(stderr, "flonk: %s\n", verdict.complaint.c_str());
  std::fputs(verdict.answer.c_str(), stdout);
  return verdict.status;
}
