#pragma once
// A replay played through the whole program, and its result as the player reads it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/replay_file.h"
#include "screen/host.h"

namespace flonk {

struct Playback {
  ReplayResult result;
  // Where and how the playback first went another way than the run, if it did.
  std::optional<std::string> wentOff;
  bool interrupted = false;  // the window was closed before the run's end
  std::uint64_t frames = 0;  // the frames shown, up to the end or the first that went another way
  std::uint64_t framesDigest = 0;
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

// Now, as a replay's header says when it was recorded.
std::int64_t SecondsSince1970();

// A replay that cannot be read or does not hold a run ends the program with this, apart from a
// verified mismatch's 1.
inline constexpr int kBadReplay = 2;

// The replay in `file`, or in `why` the one line that says why it cannot be played.
ReplayRead LoadReplay(const std::string& file);

// What `--verify` does, the same on every build: the replay in `file` played without a window.
// `answer` is the result, the frames and whether it is the run's; `complaint` the one line that
// says why the file was refused.
struct Verdict {
  int status = 0;
  std::string answer;
  std::string complaint;
};
Verdict VerifyReplay(const std::string& file);

// One line: how many frames the playback showed and their digest, which is the same on every
// build that plays the file the same.
std::string FramesLine(const Playback& playback);
// The same line for frames counted as a run was recorded, after `what` ("recorded").
std::string FramesLine(std::string_view what, std::uint64_t frames, std::uint64_t digest);

// What `--verify` prints of a playback: its result, its frames, then "as recorded" or where it
// went another way.
std::string PlaybackLines(const Playback& playback);

}  // namespace flonk
