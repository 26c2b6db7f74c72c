#pragma once
// A replay played through the whole program, and its result as the player reads it.
#include <cstdint>
#include <optional>
#include <string>

#include "host/replay_file.h"
#include "screen/host.h"

namespace flonk {

struct Playback {
  ReplayResult result;
  // Where and how the playback first went another way than the run, if it did.
  std::optional<std::string> wentOff;
  bool interrupted = false;  // the window was closed before the run's end
};

// Without a window: on the file's own clock, as fast as the processor goes. With one: at the
// recorded pace, the frames shown there.
Playback PlayReplay(const ReplayFile& file, Host* window = nullptr);

// The run so far of a program still running, gone on as if its window were closed at the
// program's next look for an event, to its end: a whole run that verifies, with the result such
// a close gives. A run already ended comes back as it was.
ReplayFile EndedByClose(const ReplayFile& soFar);

// The result, a line for each won game and one for the end.
std::string ResultLines(const ReplayResult& result);

}  // namespace flonk
