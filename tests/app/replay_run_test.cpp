#include "app/replay_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/program.h"
#include "case_name.h"
#include "host/replay_recorder.h"
#include "long_run.h"
#include "recording_host.h"
#include "screen/bios_keys.h"
#include "screen/facility.h"

namespace flonk {
namespace {

constexpr std::int64_t kRunTicks = 3'000;  // the intro, the title and a few games

struct Recorded {
  ReplayFile file;
  std::vector<std::uint32_t> frames;
  std::uint64_t framesDigest = kNoFrames;
  LongRun script;
};

// The long run recorded over a virtual host, every frame it showed kept as a digest.
Recorded Record(Micros perRead, Micros tolerance) {
  Recorded recorded;
  RecordingHost host;
  recorded.script = ScriptLongRun(host, kRunTicks);
  host.onShow = [&](Micros, const Pixels& frame) {
    recorded.frames.push_back(FrameDigest(frame));
    recorded.framesDigest = FoldFrame(recorded.framesDigest, frame);
  };
  ReplayRecorder recorder(host, perRead, tolerance);
  ScreenFacility screen(recorder);
  const ReplayResult result = RunProgram(screen);
  recorded.file = recorder.Recorded(result, "test", 0);
  return recorded;
}

// The frames a playback shows in a virtual window, at the recorded pace.
std::vector<std::uint32_t> PlayedFrames(const ReplayFile& file, Playback& playback) {
  RecordingHost window;
  std::vector<std::uint32_t> frames;
  window.onShow = [&](Micros, const Pixels& frame) { frames.push_back(FrameDigest(frame)); };
  playback = PlayReplay(file, &window);
  return frames;
}

TEST(ReplayRun, RecordingChangesNothingOnTheVirtualHost) {
  const Recorded recorded = Record(VirtualHost::kPollCost, Micros{0});
  RecordingHost plain;
  ScriptLongRun(plain, kRunTicks);
  std::vector<std::uint32_t> frames;
  plain.onShow = [&](Micros, const Pixels& frame) { frames.push_back(FrameDigest(frame)); };
  ScreenFacility screen(plain);
  EXPECT_EQ(RunProgram(screen), recorded.file.result);
  EXPECT_EQ(frames, recorded.frames);
}

struct ClockCase {
  const char* name;
  Micros perRead;
  Micros tolerance;
};

class ReplayRoundTrip : public testing::TestWithParam<ClockCase> {};

TEST_P(ReplayRoundTrip, PlaysEveryFrameAsRecordedAndVerifies) {
  const Recorded recorded = Record(GetParam().perRead, GetParam().tolerance);
  const ReplayResult& result = recorded.file.result;
  EXPECT_EQ(result.status, 0);
  ASSERT_EQ(result.won.size(), static_cast<std::size_t>(recorded.script.games));
  ASSERT_GT(recorded.script.games, 0);
  for (const WonGame& game : result.won) {
    EXPECT_EQ(game.slowness, 2.5F);
    EXPECT_GT(game.seconds, 0);
  }
  const ReplayRead read = ReadReplay(WriteReplay(recorded.file));
  ASSERT_TRUE(read.file) << read.why;
  EXPECT_EQ(WriteReplay(*read.file), WriteReplay(recorded.file));

  const Playback verified = PlayReplay(*read.file);
  EXPECT_FALSE(verified.wentOff) << *verified.wentOff;
  EXPECT_EQ(verified.result, result);

  Playback played;
  EXPECT_EQ(PlayedFrames(*read.file, played), recorded.frames);
  EXPECT_FALSE(played.wentOff) << *played.wentOff;
  EXPECT_EQ(played.result, result);
}

INSTANTIATE_TEST_SUITE_P(Clocks, ReplayRoundTrip,
                         testing::Values(ClockCase{"Exact", VirtualHost::kPollCost, Micros{0}},
                                         ClockCase{"LikeAWindow", Micros{0},
                                                   ReplayRecorder::kWindowTolerance}),
                         CaseName<ClockCase>);

// The window a replay plays in gives it keys of its own and, at some point, a close: the keys
// never reach the run, and the close ends the playback there, before the run's end, as a close
// the player asked for rather than a playback gone another way.
TEST(ReplayRun, APlaybackTakesOnlyTheWindowsClose) {
  const Recorded recorded = Record(Micros{0}, ReplayRecorder::kWindowTolerance);
  struct WindowCase {
    const char* what;
    void (*script)(RecordingHost& window);
    bool closed;
  };
  const WindowCase cases[] = {
      {"keys of every kind, a flood of them",
       [](RecordingHost& window) {
         for (std::int64_t tick = 5; tick < kRunTicks; tick += 7) {
           window.PressAtTick(tick, tick % 2 ? Key::Esc : Key::Enter);
           window.TypeAtTick(tick + 1, "1 9q");
           window.ModifierAtTick(tick + 2);
         }
       },
       false},
      {"the window closed midway", [](RecordingHost& window) { window.QuitAtTick(kRunTicks / 2); },
       true},
  };
  for (const WindowCase& c : cases) {
    SCOPED_TRACE(c.what);
    RecordingHost window;
    c.script(window);
    std::vector<std::uint32_t> frames;
    window.onShow = [&](Micros, const Pixels& frame) { frames.push_back(FrameDigest(frame)); };
    const Playback playback = PlayReplay(recorded.file, &window);
    EXPECT_FALSE(playback.wentOff) << *playback.wentOff;
    EXPECT_EQ(playback.interrupted, c.closed);
    if (c.closed) {
      ASSERT_LT(frames.size(), recorded.frames.size());
      ASSERT_FALSE(frames.empty());
      EXPECT_TRUE(std::equal(frames.begin(), frames.end(), recorded.frames.begin()));
    } else {
      EXPECT_EQ(frames, recorded.frames);
      EXPECT_EQ(playback.result, recorded.file.result);
    }
  }
}

// A run cut by hand, up to the call of its moment `items`. It has no digest of its answers up to
// the cut, so it is played as a file of format 1, checked by its frames.
ReplayFile CutAt(const ReplayFile& file, std::size_t items) {
  ReplayFile cut = file;
  cut.version = 1;
  cut.calls = file.items[items].call;
  cut.items.resize(items);
  return cut;
}

// The tick of the file's item at `index`, as the playback reaches it.
std::int64_t TickOfItem(const ReplayFile& file, std::size_t index) {
  const ReplayFile cut = CutAt(file, index);
  const Playback playback = PlayReplay(cut);
  // The cut run goes on past its end right at that call.
  const std::string& line = *playback.wentOff;
  return std::stoll(line.substr(line.find("tick ") + 5));
}

std::size_t NthItem(const ReplayFile& file, ReplayItem::Kind kind, int n, bool keys = false) {
  for (std::size_t i = 0; i < file.items.size(); ++i) {
    const ReplayItem& item = file.items[i];
    if (item.kind != kind) continue;
    if (keys && item.event.kind != HostEvent::Kind::Key) continue;
    if (n-- == 0) return i;
  }
  return file.items.size();
}

// A clock reading changed may play the same frames, only later: it is what the program was
// told that shows it.
TEST(ReplayRun, AChangedMomentIsCaughtWithinASecondOfIt) {
  const Recorded recorded = Record(Micros{0}, ReplayRecorder::kWindowTolerance);
  struct Tamper {
    const char* name;
    std::size_t item;
    void (*change)(ReplayItem&);
  };
  const ReplayFile& file = recorded.file;
  const Tamper tampers[] = {
      // The "1" that starts the first game, made a key the menu ignores.
      {"menu key", NthItem(file, ReplayItem::Kind::Event, 2, true),
       [](ReplayItem& item) { item.event.key.character = '7'; }},
      {"frame digest", NthItem(file, ReplayItem::Kind::Check, 40),
       [](ReplayItem& item) { item.value ^= 1; }},
      {"clock reading", NthItem(file, ReplayItem::Kind::Time, 4),
       [](ReplayItem& item) { item.value += 1; }},
      {"answers' digest", NthItem(file, ReplayItem::Kind::Check, 40),
       [](ReplayItem& item) { item.answers ^= 1; }},
  };
  for (const Tamper& tamper : tampers) {
    SCOPED_TRACE(tamper.name);
    ASSERT_LT(tamper.item, file.items.size());
    ReplayFile changed = file;
    tamper.change(changed.items[tamper.item]);
    const Playback playback = PlayReplay(changed);
    ASSERT_TRUE(playback.wentOff);
    const std::string& line = *playback.wentOff;
    const std::int64_t tick = std::stoll(line.substr(line.find("tick ") + 5));
    const std::int64_t changedAt = TickOfItem(file, tamper.item);
    EXPECT_GE(tick, changedAt) << line;
    EXPECT_LE(tick, changedAt + 19) << line;
  }
}

// A virtual host whose sleeps end a little later than a window lets pass unrecorded, as a busy
// machine's do, so that the clock's readings are moments of the file as in a window's.
class LateWaker final : public RecordingHost {
 public:
  void WaitUntil(Micros deadline) override {
    RecordingHost::WaitUntil(deadline + Micros{1'100 + 300 * (wakes_++ % 5)});
  }

 private:
  int wakes_ = 0;
};

// A run of a few seconds: the intro and the title left at once, a while at the menu, then a
// game of a few moves left by closing the window.
ReplayFile ShortRun() {
  LateWaker host;
  host.PressAtTick(1, Key::Esc);
  host.PressAtTick(2, Key::Esc);
  host.TypeAtTick(60, "12.5");
  host.PressAtTick(60, Key::Enter);
  for (std::int64_t tick = 120; tick < 126; ++tick) host.PressAtTick(tick, Key::Right);
  host.QuitAtTick(130);
  ReplayRecorder recorder(host, Micros{0}, ReplayRecorder::kWindowTolerance);
  ScreenFacility screen(recorder);
  const ReplayResult result = RunProgram(screen);
  return recorder.Recorded(result, "test", 0);
}

std::size_t VarintSize(std::uint64_t value) {
  std::size_t size = 1;
  for (; value >= 0x80; value >>= 7) ++size;
  return size;
}

// One bit changed in any byte of the moments, each byte with the next bit in turn: what
// --verify says is never "as recorded", but where the playback went another way (1) or why the
// file cannot be read (2). The clock's readings are the moments that show in no frame.
TEST(ReplayRun, ABitChangedInTheMomentsNeverVerifies) {
  const ReplayFile file = ShortRun();
  ASSERT_LT(NthItem(file, ReplayItem::Kind::Time, 20), file.items.size());
  const std::string bytes = WriteReplay(file);
  ReplayFile header = file;
  header.items.clear();
  const std::size_t moments = WriteReplay(header).size() - 1 + VarintSize(file.items.size());
  ASSERT_LT(moments, bytes.size());
  const Playback unchanged = PlayReplay(*ReadReplay(bytes).file);
  ASSERT_FALSE(unchanged.wentOff) << *unchanged.wentOff;

  int refused = 0;
  for (std::size_t at = moments; at < bytes.size(); ++at) {
    std::string changed = bytes;
    changed[at] = static_cast<char>(changed[at] ^ (1 << (at % 8)));
    const ReplayRead read = ReadReplay(changed);
    if (!read.file) {
      ++refused;
      continue;
    }
    const Playback playback = PlayReplay(*read.file);
    ASSERT_TRUE(playback.wentOff) << "byte " << at << " of " << bytes.size();
    EXPECT_NE(playback.wentOff->find("went another way at tick "), std::string::npos)
        << *playback.wentOff;
  }
  // Most changes read as a run still: the test is of the playback, not of the reader.
  EXPECT_LT(refused, static_cast<int>(bytes.size() - moments) / 2);
}

TEST(ReplayRun, ARunCutShortEndsBeforeTheFileDoes) {
  Recorded recorded = Record(Micros{0}, ReplayRecorder::kWindowTolerance);
  recorded.file.calls += 10;
  const Playback playback = PlayReplay(recorded.file);
  ASSERT_TRUE(playback.wentOff);
  EXPECT_NE(playback.wentOff->find("ended before the run did"), std::string::npos);

  recorded.file.calls -= 10;
  recorded.file.result.won.pop_back();
  const Playback other = PlayReplay(recorded.file);
  ASSERT_TRUE(other.wentOff);
  EXPECT_NE(other.wentOff->find("another result"), std::string::npos);
}

// The run saved while it goes on, at its start, in a game and once it has ended: the moments so
// far kept, and a close at the next look for an event ending it with the close's status.
TEST(ReplayRun, ARunSavedBeforeItsEndVerifiesAsClosedThen) {
  const Recorded recorded = Record(Micros{0}, ReplayRecorder::kWindowTolerance);
  const ReplayFile& whole = recorded.file;
  struct Cut {
    const char* what;
    std::size_t items;  // the moments kept, up to the call of the one after them
  };
  for (const Cut& cut : {Cut{"at the start", 0}, Cut{"midway", whole.items.size() / 2},
                         Cut{"at the last moment", whole.items.size() - 1}}) {
    SCOPED_TRACE(cut.what);
    ReplayFile soFar = CutAt(whole, cut.items);
    soFar.result = {};
    const ReplayFile closed = EndedByClose(soFar);
    ASSERT_GE(closed.items.size(), cut.items + 1);
    for (std::size_t i = 0; i < cut.items; ++i) {
      const ReplayItem& a = closed.items[i];
      const ReplayItem& b = soFar.items[i];
      EXPECT_TRUE(a.call == b.call && a.kind == b.kind && a.value == b.value &&
                  a.event.kind == b.event.kind && a.event.key == b.event.key)
          << "moment " << i;
    }
    EXPECT_GE(closed.items[cut.items].call, soFar.calls);
    EXPECT_TRUE(std::any_of(
        closed.items.begin() + cut.items, closed.items.end(), [](const ReplayItem& item) {
          return item.kind == ReplayItem::Kind::Event && item.event.kind == HostEvent::Kind::Quit;
        }));
    EXPECT_EQ(closed.result.status, 0);
    const Playback verified = PlayReplay(ReadReplay(WriteReplay(closed)).file.value());
    EXPECT_FALSE(verified.wentOff) << *verified.wentOff;
    EXPECT_EQ(verified.result, closed.result);
  }
  EXPECT_EQ(WriteReplay(EndedByClose(whole)), WriteReplay(whole));
}

TEST(ReplayRun, ResultLinesNameEachWonGameAndTheEnd) {
  EXPECT_EQ(ResultLines({0, {{2.5F, 37}, {0, 120}, {0.5F, 3}}}),
            "won at slowness 2.5 in 37 seconds\n"
            "won at slowness 0 in 120 seconds\n"
            "won at slowness 0.5 in 3 seconds\n"
            "ended with status 0\n");
}

// The digest covers every frame shown, in order, repeated ones too; one colour number changed
// in one frame changes it.
TEST(ReplayRun, TheFramesDigestIsOfEveryFrameShown) {
  const Recorded recorded = Record(Micros{0}, ReplayRecorder::kWindowTolerance);
  const Playback playback = PlayReplay(recorded.file);
  ASSERT_FALSE(playback.wentOff) << *playback.wentOff;
  EXPECT_EQ(playback.frames, recorded.frames.size());
  EXPECT_EQ(playback.framesDigest, recorded.framesDigest);

  Pixels frame{};
  const std::uint64_t black = FoldFrame(kNoFrames, frame);
  EXPECT_NE(FoldFrame(black, frame), black);
  frame[kScreenWidth * 100 + 7] = 1;
  EXPECT_NE(FoldFrame(kNoFrames, frame), black);

  Playback shown;
  shown.frames = 3;
  shown.framesDigest = 0xAB;
  EXPECT_EQ(FramesLine(shown), "played 3 frames, digest 00000000000000ab\n");
  EXPECT_EQ(FramesLine("recorded", 3, 0xFEDCBA9876543210U),
            "recorded 3 frames, digest fedcba9876543210\n");
}

}  // namespace
}  // namespace flonk
