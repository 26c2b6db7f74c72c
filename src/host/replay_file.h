#pragma once
// A replay: what a host told the program in one run, enough for the program to run again
// exactly as it did, and the result that run ended with. The layout is docs/replay-format.md.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screen/frame.h"
#include "screen/host.h"

namespace flonk {

inline constexpr std::string_view kReplayExtension = "flonkrun";
// The format a recording is written in; a file of any format from the oldest on still plays.
// Format 1 checks only the frames; 2 checks what the program was told as well.
inline constexpr std::uint32_t kReplayVersion = 2;
inline constexpr std::uint32_t kOldestReplayVersion = 1;
// A larger file is refused unread. The window records a ten-minute run in under 100 KB and the
// largest run of tests/replays/ takes a few KB, so this holds days of play, while a file of
// gigabytes is never taken into memory.
inline constexpr std::uintmax_t kReplayMostBytes = 16 * 1024 * 1024;

struct WonGame {
  float slowness = 0;
  float seconds = 0;  // as the victory screen showed them
  bool operator==(const WonGame&) const = default;
};

// How a run ended: its status and each game it won, in order.
struct ReplayResult {
  int status = 0;
  std::vector<WonGame> won;
  bool operator==(const ReplayResult&) const = default;
};

// One answer the playback cannot work out for itself, at the host call of that number (every
// Elapsed, PollEvent and Show counts one).
struct ReplayItem {
  enum class Kind : std::uint8_t {
    Time,   // Elapsed: `value` microseconds after the answer before
    Event,  // PollEvent: `event`
    Check,  // Show: `value` is FrameDigest of the frame shown
  };
  std::uint64_t call = 0;
  Kind kind = Kind::Time;
  std::uint64_t value = 0;
  HostEvent event;
  // A Check from format 2 on: the AnswersDigest of the calls before it.
  std::uint32_t answers = 0;
};

struct ReplayFile {
  std::uint32_t version = kReplayVersion;  // a file is written back in the format it was read
  std::string gameVersion;
  std::int64_t recordedAt = 0;  // seconds since 1970, UTC
  Micros startTimeOfDay{0};
  // What each reading of the clock adds to the one before when nothing is recorded for it.
  Micros perRead{0};
  ReplayResult result;
  std::uint64_t calls = 0;  // host calls of the whole run
  // From format 2 on: the AnswersDigest of the whole run, which catches a changed answer after
  // the last check too.
  std::uint32_t answers = 0;
  std::vector<ReplayItem> items;
};

// The 64-bit FNV-1a start and prime, which every digest here builds on.
inline constexpr std::uint64_t kDigestStart = 14695981039346656037U;
inline constexpr std::uint64_t kDigestPrime = 1099511628211U;

// A digest of what a host told the program, call by call: each call's kind and its answer. A
// clock reading changed may play the same frames, only later; this is where it shows. Each step
// is a bijection of the digest and, for a given digest, of the answer, so that one answer that
// differs always changes the digest from then on.
class AnswersDigest {
 public:
  void Time(Micros reading) { Fold(static_cast<std::uint64_t>(reading.count())); }
  void Event(const std::optional<HostEvent>& event);
  void Shown() { Fold(std::uint64_t{2} << 62); }
  std::uint32_t Value() const { return static_cast<std::uint32_t>(digest_); }

 private:
  void Fold(std::uint64_t word) {
    digest_ = (digest_ ^ word) * kDigestPrime;
    // The low half, which the file keeps, then depends on every bit of the answers.
    digest_ ^= digest_ >> 32;
  }
  std::uint64_t digest_ = kDigestStart;
};

// A digest of a frame, cheap and the same on every processor.
std::uint32_t FrameDigest(const Pixels& frame);

// The digest of the frames of a run: each frame shown folded into the digest of those before
// it, starting from kNoFrames. Cheaper than FrameDigest, for every frame of a playback.
inline constexpr std::uint64_t kNoFrames = kDigestStart;
std::uint64_t FoldFrame(std::uint64_t digest, const Pixels& frame);

// The frames a host was given, counted and folded in order: what a recording and its playback
// compare whole, and not only at the file's checks.
struct FrameTally {
  std::uint64_t frames = 0;
  std::uint64_t digest = kNoFrames;
  void Add(const Pixels& frame) {
    ++frames;
    digest = FoldFrame(digest, frame);
  }
};

std::string WriteReplay(const ReplayFile& file);

// The file, or in `why` one line that says what is wrong with it.
struct ReplayRead {
  std::optional<ReplayFile> file;
  std::string why;
};
ReplayRead ReadReplay(std::string_view bytes);

}  // namespace flonk
