/*
 * Turns the record of a run into bytes and back, and computes the digests by which a playback is
 * compared with it. WriteReplay and ReadReplay go through the same fields in the same order, so a
 * change to one needs its counterpart in the other. Counts, times and the status go as varints,
 * the signed ones through ZigZag first, while digests and floats take four bytes, low byte first.
 * ReadReplay checks sizes and ranges as it goes, through a Reader that remembers its first
 * failure.
 */
#include "host/replay_file.h"

#include <array>
#include <cstring>
#include <limits>

namespace flonk {

namespace {

constexpr std::string_view kMagic = "FLONKRUN";
constexpr std::size_t kMaxVersionText = 64;
constexpr std::int64_t kMicrosPerDay = 86'400'000'000;
// The items' kinds as the file writes them, in the two low bits of each item's first number.
enum : std::uint8_t { kTime = 0, kKey = 1, kOtherEvent = 2, kCheck = 3 };
// The byte that follows the first number of a kOtherEvent item.
enum : std::uint8_t { kKeyDown = 0, kQuit = 1 };

// Seven bits a byte, the lowest first, with the high bit set on each byte but the last: 300
// becomes AC 02. Zero still takes one byte.
void PutVarint(std::string& out, std::uint64_t value) {
  while (value >= 0x80) {
    out += static_cast<char>((value & 0x7F) | 0x80);
    value >>= 7;
  }
  out += static_cast<char>(value);
}

void PutU32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// Puts the sign in the lowest bit, so that small negative numbers stay short as varints: 0, -1, 1,
// -2 become 0, 1, 2, 3. The right shift copies the sign, giving all ones for a negative value.
std::uint64_t ZigZag(std::int64_t value) {
  return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

// The low bit selects an XOR with 0 or with all ones: 3 gives 1 ^ -1 = -2.
std::int64_t UnZigZag(std::uint64_t value) {
  return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

// A float's IEEE bits and back; by memcpy, as the browser build's library has no std::bit_cast.
std::uint32_t FloatBits(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

float BitsFloat(std::uint32_t bits) {
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Reads the file front to back; the first failure stops it and keeps the reason.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool Failed() const { return !why_.empty(); }
  const std::string& Why() const { return why_; }
  std::size_t Left() const { return bytes_.size() - at_; }

  void Fail(std::string why) {
    if (why_.empty()) why_ = std::move(why);
  }

  // Gives 0 without reading once the reader has failed, so a caller may read several fields in a
  // row and look at Failed() later. `what` names the part being read for the message.
  std::uint64_t Varint(std::string_view what) {
    std::uint64_t value = 0;
    for (int shift = 0; !Failed(); shift += 7) {
      if (at_ == bytes_.size()) {
        Fail("it ends in the middle of " + std::string(what));
        break;
      }
      const auto byte = static_cast<std::uint8_t>(bytes_[at_++]);
      // The tenth byte has room for bit 63 alone. Anything above 1 would lose bits, or ask for an
      // eleventh byte and a shift past the width of the value.
      if (shift == 63 && byte > 1) {
        Fail(std::string(what) + " is too large");
        break;
      }
      value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
      if ((byte & 0x80) == 0) return value;
    }
    return 0;
  }

  std::uint32_t U32(std::string_view what) {
    if (Left() < 4) {
      Fail("it ends in the middle of " + std::string(what));
      return 0;
    }
    std::uint32_t value = 0;
    for (int shift = 0; shift < 32; shift += 8) {
      value |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes_[at_++])) << shift;
    }
    return value;
  }

  // The result is a view into the bytes given to the reader, not a copy, and is empty on failure;
  // check before indexing it.
  std::string_view Bytes(std::size_t count, std::string_view what) {
    if (Left() < count) {
      Fail("it ends in the middle of " + std::string(what));
      return {};
    }
    const std::string_view part = bytes_.substr(at_, count);
    at_ += count;
    return part;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
  std::string why_;
};

}  // namespace

std::uint32_t FrameDigest(const Pixels& frame) {
  // FNV-1a over the colour numbers.
  std::uint32_t digest = 2166136261U;
  for (const std::uint8_t pixel : frame) digest = (digest ^ pixel) * 16777619U;
  return digest;
}

std::uint64_t FoldFrame(std::uint64_t digest, const Pixels& frame) {
  // Eight colour numbers at a time, as the processor holds them: every build runs on a
  // little-endian one. Four lanes apart keep the multiplications from waiting on each other;
  // each step is a bijection of a lane, so a single frame that differs always shows.
  constexpr std::size_t kLanes = 4;
  std::array<std::uint64_t, sizeof(Pixels) / 8> words;
  // The loop below reads four words a round, so a count that is no multiple of four would run past
  // the end.
  static_assert(words.size() % kLanes == 0);
  std::memcpy(words.data(), frame.data(), sizeof(Pixels));
  std::array<std::uint64_t, kLanes> lanes = {kNoFrames, kNoFrames + 1, kNoFrames + 2,
                                             kNoFrames + 3};
  for (std::size_t i = 0; i < words.size(); i += kLanes) {
    for (std::size_t lane = 0; lane < kLanes; ++lane) {
      lanes[lane] = (lanes[lane] ^ words[i + lane]) * kDigestPrime;
    }
  }
  // The lanes join the digest of the frames before one after another, so the order of the frames
  // counts as well as their content.
  for (const std::uint64_t lane : lanes) digest = (digest ^ lane) * kDigestPrime;
  return digest;
}

void AnswersDigest::Event(const std::optional<HostEvent>& event) {
  // A PollEvent's answer in the two bits below Show's: none, a key press with its character and
  // scan code, a key down or a quit.
  std::uint64_t word = std::uint64_t{1} << 62;
  if (event) {
    switch (event->kind) {
      case HostEvent::Kind::Key:
        word |= 1U | static_cast<std::uint64_t>(event->key.character) << 8 |
                static_cast<std::uint64_t>(event->key.scan) << 16;
        break;
      case HostEvent::Kind::KeyDown:
        word |= 2U;
        break;
      case HostEvent::Kind::Quit:
        word |= 3U;
        break;
    }
  }
  Fold(word);
}

// The items must be in strictly rising order of `call`, as only the gaps between them are written.
std::string WriteReplay(const ReplayFile& file) {
  // Format 1 has no room for the answers' digests; writing them there would shift each field that
  // follows.
  const bool answers = file.version >= 2;
  std::string out(kMagic);
  PutVarint(out, file.version);
  PutVarint(out, file.gameVersion.size());
  out += file.gameVersion;
  PutVarint(out, ZigZag(file.recordedAt));
  PutVarint(out, static_cast<std::uint64_t>(file.startTimeOfDay.count()));
  PutVarint(out, static_cast<std::uint64_t>(file.perRead.count()));
  PutVarint(out, ZigZag(file.result.status));
  PutVarint(out, file.result.won.size());
  for (const WonGame& game : file.result.won) {
    PutU32(out, FloatBits(game.slowness));
    PutU32(out, FloatBits(game.seconds));
  }
  PutVarint(out, file.calls);
  if (answers) PutU32(out, file.answers);
  PutVarint(out, file.items.size());
  std::uint64_t next = 0;  // the first call the next item may be at
  for (const ReplayItem& item : file.items) {
    // Counts the calls skipped since the item before: items at calls 5, 6 and 10 have gaps 5, 0
    // and 3. A call below `next` would wrap around to a huge gap.
    const std::uint64_t gap = item.call - next;
    next = item.call + 1;
    switch (item.kind) {
      case ReplayItem::Kind::Time:
        // The gap sits above the two bits of the kind, so a key after a gap of 3 starts with 3 * 4
        // + 1 = 13.
        PutVarint(out, gap << 2 | kTime);
        PutVarint(out, item.value);
        break;
      case ReplayItem::Kind::Check:
        PutVarint(out, gap << 2 | kCheck);
        PutU32(out, static_cast<std::uint32_t>(item.value));
        if (answers) PutU32(out, item.answers);
        break;
      case ReplayItem::Kind::Event:
        if (item.event.kind == HostEvent::Kind::Key) {
          PutVarint(out, gap << 2 | kKey);
          out += static_cast<char>(item.event.key.character);
          out += static_cast<char>(item.event.key.scan);
        } else {
          PutVarint(out, gap << 2 | kOtherEvent);
          out += static_cast<char>(item.event.kind == HostEvent::Kind::Quit ? kQuit : kKeyDown);
        }
        break;
    }
  }
  return out;
}

// Most checks do not return at once: the reader keeps the first reason, the loops stop on a
// failure, and the test at the end hands the reason out. The result holds a file or a reason, not
// both.
ReplayRead ReadReplay(std::string_view bytes) {
  ReplayRead read;
  if (bytes.empty()) {
    read.why = "the file is empty";
    return read;
  }
  if (!bytes.starts_with(kMagic)) {
    read.why = "it is not a replay of this game";
    return read;
  }
  Reader in(bytes.substr(kMagic.size()));
  const std::uint64_t version = in.Varint("the header");
  // Tested before the rest is read, as the layout depends on the format.
  if (!in.Failed() && (version < kOldestReplayVersion || version > kReplayVersion)) {
    read.why = "it is a replay of format " + std::to_string(version) + ", and this game plays " +
               std::to_string(kOldestReplayVersion) + " to " + std::to_string(kReplayVersion) +
               (version > kReplayVersion ? " (a newer game made it)" : "");
    return read;
  }
  ReplayFile file;
  file.version = static_cast<std::uint32_t>(version);
  const bool answers = file.version >= 2;
  const std::uint64_t versionSize = in.Varint("the header");
  if (!in.Failed() && versionSize > kMaxVersionText) in.Fail("its game version is too long");
  file.gameVersion = in.Bytes(static_cast<std::size_t>(versionSize), "the header");
  file.recordedAt = UnZigZag(in.Varint("the header"));
  const std::uint64_t start = in.Varint("the header");
  if (!in.Failed() && start >= kMicrosPerDay) in.Fail("its time of day is past midnight");
  file.startTimeOfDay = Micros{static_cast<std::int64_t>(start)};
  const std::uint64_t perRead = in.Varint("the header");
  if (!in.Failed() && perRead > 1000) in.Fail("its clock step is absurd");
  file.perRead = Micros{static_cast<std::int64_t>(perRead)};
  const std::int64_t status = UnZigZag(in.Varint("the header"));
  if (!in.Failed() && (status < 0 || status > 255)) in.Fail("its status is not a status");
  file.result.status = static_cast<int>(status);
  const std::uint64_t games = in.Varint("the header");
  // A won game takes eight bytes, so 20 bytes left allow two. Dividing what is left, rather than
  // multiplying the count, cannot overflow.
  if (!in.Failed() && games > in.Left() / 8) in.Fail("it counts more games than it holds");
  for (std::uint64_t i = 0; i < games && !in.Failed(); ++i) {
    WonGame game;
    game.slowness = BitsFloat(in.U32("a won game"));
    game.seconds = BitsFloat(in.U32("a won game"));
    file.result.won.push_back(game);
  }
  file.calls = in.Varint("the header");
  if (answers) file.answers = in.U32("the header");
  const std::uint64_t count = in.Varint("the header");
  // Every item takes two bytes at least, which bounds the memory by the file's size.
  if (!in.Failed() && count > in.Left() / 2) in.Fail("it counts more moments than it holds");
  // Reserves only for a count that passed the bound above; a corrupt one could ask for any amount
  // of memory.
  if (!in.Failed()) file.items.reserve(static_cast<std::size_t>(count));
  std::uint64_t next = 0;
  for (std::uint64_t i = 0; i < count && !in.Failed(); ++i) {
    const std::uint64_t head = in.Varint("a moment");
    const std::uint64_t gap = head >> 2;
    if (in.Failed()) break;
    // The first test keeps the subtraction in the second from wrapping, and refuses any item when
    // the run has no calls. With 10 calls and `next` at 7, a gap of 2 is the last call, 9, and a
    // gap of 3 is refused.
    if (gap >= file.calls || next > file.calls - 1 - gap) {
      in.Fail("moment " + std::to_string(i + 1) + " comes after the end of the run");
      break;
    }
    ReplayItem item;
    item.call = next + gap;
    next = item.call + 1;
    switch (head & 3) {
      case kTime:
        item.kind = ReplayItem::Kind::Time;
        item.value = in.Varint("a moment");
        // The bound also makes the value fit the signed count of Micros that the playback turns it
        // into.
        if (!in.Failed() && item.value > static_cast<std::uint64_t>(kMicrosPerDay)) {
          in.Fail("moment " + std::to_string(i + 1) + " moves the clock by more than a day");
        }
        break;
      case kCheck:
        item.kind = ReplayItem::Kind::Check;
        item.value = in.U32("a moment");
        if (answers) item.answers = in.U32("a moment");
        break;
      case kKey: {
        item.kind = ReplayItem::Kind::Event;
        const std::string_view key = in.Bytes(2, "a moment");
        // Leaves the switch before the empty view is indexed. The unfinished item is still
        // appended, but the failure ends the loop and the file is dropped.
        if (in.Failed()) break;
        item.event = {HostEvent::Kind::Key,
                      {static_cast<std::uint8_t>(key[0]), static_cast<std::uint8_t>(key[1])}};
        break;
      }
      // Two bits have four values, so what remains here is kOtherEvent.
      default: {
        item.kind = ReplayItem::Kind::Event;
        const std::string_view kind = in.Bytes(1, "a moment");
        if (in.Failed()) break;
        if (kind[0] != kKeyDown && kind[0] != kQuit) {
          in.Fail("moment " + std::to_string(i + 1) + " is an event of no known kind");
          break;
        }
        item.event.kind = kind[0] == kQuit ? HostEvent::Kind::Quit : HostEvent::Kind::KeyDown;
        break;
      }
    }
    file.items.push_back(item);
  }
  // The counts must account for the whole file, to the last byte.
  if (!in.Failed() && in.Left() != 0) in.Fail("there is more after its last moment");
  if (in.Failed()) {
    read.why = in.Why();
    return read;
  }
  read.file = std::move(file);
  return read;
}

}  // namespace flonk
