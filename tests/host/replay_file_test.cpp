/*
 * Checks that replays survive a round trip through WriteReplay and ReadReplay, and that damaged
 * ones are refused with a reason. SmallFile supplies a valid replay, which the tests change in one
 * field or byte, or cut short, before reading it back. The remaining tests pin the digests of
 * frames and answers to fixed values, since a digest stored in a replay is only of use while the
 * same input still gives the same number.
 */
#include "host/replay_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace flonk {
namespace {

// The items stand in the order of their calls, and the last, at call 99, just fits into a run of
// 100. The digests are not 0, so a test can tell a stored one from the 0 that format 1 reads back.
ReplayFile SmallFile() {
  ReplayFile file;
  file.gameVersion = "1.2.3";
  file.recordedAt = 1'700'000'000;
  file.startTimeOfDay = std::chrono::hours(10);
  file.result = {0, {{2.5F, 37}}};
  file.calls = 100;
  file.answers = 0xCAFEF00D;
  file.items = {
      {3, ReplayItem::Kind::Time, 55'000, {}},
      {4, ReplayItem::Kind::Event, 0, {HostEvent::Kind::KeyDown, {}}},
      {5, ReplayItem::Kind::Event, 0, {HostEvent::Kind::Key, {'1', 0}}},
      {7, ReplayItem::Kind::Check, 0xDEADBEEF, {}, 0x12345678},
      {99, ReplayItem::Kind::Event, 0, {HostEvent::Kind::Quit, {}}},
  };
  return file;
}

// A file is written back in its own format: one of format 1 holds no digest of the answers.
TEST(ReplayFile, ReadsBackWhatItWroteInEitherFormat) {
  for (const std::uint32_t version : {1U, 2U}) {
    SCOPED_TRACE(version);
    ReplayFile written = SmallFile();
    written.version = version;
    const std::string bytes = WriteReplay(written);
    const ReplayRead read = ReadReplay(bytes);
    ASSERT_TRUE(read.file) << read.why;
    EXPECT_EQ(read.file->version, version);
    EXPECT_EQ(read.file->gameVersion, "1.2.3");
    EXPECT_EQ(read.file->recordedAt, 1'700'000'000);
    EXPECT_EQ(read.file->startTimeOfDay, std::chrono::hours(10));
    EXPECT_EQ(read.file->result, SmallFile().result);
    ASSERT_EQ(read.file->items.size(), 5U);
    EXPECT_EQ(read.file->items[2].event.key, (BiosKey{'1', 0}));
    EXPECT_EQ(read.file->items[3].value, 0xDEADBEEFU);
    EXPECT_EQ(read.file->items[3].answers, version == 1 ? 0 : 0x12345678U);
    EXPECT_EQ(read.file->answers, version == 1 ? 0 : 0xCAFEF00DU);
    EXPECT_EQ(read.file->items[4].event.kind, HostEvent::Kind::Quit);
    // Writing the result again must give the same bytes, which also covers what the checks above
    // do not compare, such as the number of calls.
    EXPECT_EQ(WriteReplay(*read.file), bytes);
  }
  ReplayFile old = SmallFile();
  old.version = 1;
  // Format 2 adds 8 bytes here: a 4-byte digest for the whole file and another for its single
  // Check item.
  EXPECT_EQ(WriteReplay(SmallFile()).size(), WriteReplay(old).size() + 8);
}

// Every prefix of a file is refused with one line, never followed.
TEST(ReplayFile, RefusesAFileCutAnywhere) {
  const std::string bytes = WriteReplay(SmallFile());
  // The loop stops one byte short of the full size, as the whole file is valid; size 0 covers the
  // empty file.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    const ReplayRead read = ReadReplay(std::string_view(bytes).substr(0, size));
    EXPECT_FALSE(read.file) << size;
    EXPECT_FALSE(read.why.empty()) << size;
    EXPECT_EQ(read.why.find('\n'), std::string::npos) << size;
  }
}

// Takes the bytes by value, so the caller's good copy stays unchanged for the next case.
std::string WithByte(std::string bytes, std::size_t at, char value) {
  bytes[at] = value;
  return bytes;
}

TEST(ReplayFile, RefusesABadHeaderSayingWhy) {
  const std::string good = WriteReplay(SmallFile());
  ReplayFile tooManyCalls = SmallFile();
  // Calls count from 0, so a run of 99 ends with call 98. The message counts moments from 1 and
  // names the fifth.
  tooManyCalls.calls = 99;  // the last item is at call 99
  ReplayFile badStatus = SmallFile();
  badStatus.result.status = 300;
  ReplayFile lateStart = SmallFile();
  // 24 hours is the first value past the day. WriteReplay writes such values as they are, so
  // refusing them falls to ReadReplay.
  lateStart.startTimeOfDay = std::chrono::hours(24);
  // Byte 8 follows the eight letters FLONKRUN and is the low byte of the format number, so one
  // changed byte makes format 3 or 0. The last case passes its length of 19 because the text holds
  // zero bytes, at which a plain C string would end.
  const struct {
    const char* name;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"empty", "", "the file is empty"},
      {"other magic", "GIF89a and so on", "it is not a replay of this game"},
      {"newer version", WithByte(good, 8, 3),
       "it is a replay of format 3, and this game plays 1 to 2 (a newer game made it)"},
      {"version 0", WithByte(good, 8, 0), "it is a replay of format 0, and this game plays 1 to 2"},
      {"trailing bytes", good + "x", "there is more after its last moment"},
      {"moment after the end", WriteReplay(tooManyCalls),
       "moment 5 comes after the end of the run"},
      {"status", WriteReplay(badStatus), "its status is not a status"},
      {"time of day", WriteReplay(lateStart), "its time of day is past midnight"},
      {"absurd count", std::string("FLONKRUN\x01\x00\x00\x00\x00\x00\x00\x00\xff\xff\x03", 19),
       "it counts more moments than it holds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ReplayRead read = ReadReplay(c.bytes);
    EXPECT_FALSE(read.file);
    EXPECT_EQ(read.why, c.why);
  }
}

TEST(ReplayFile, DigestsFramesTheSameEverywhere) {
  Pixels frame{};
  // The digest of a frame of zeros is fixed; a change to the algorithm would show here.
  EXPECT_EQ(FrameDigest(frame), 0x38C165C5U);
  frame[100] = 14;
  EXPECT_NE(FrameDigest(frame), 0x38C165C5U);
}

// Each answer of each kind of call gives a digest of its own, and the same on every build.
TEST(ReplayFile, DigestsAnswersByCallAndAnswer) {
  // The lambdas capture nothing, so they convert to plain function pointers. '1' as character and
  // 1 as scan code are separate cases, so both halves of a key must enter the digest.
  const struct {
    const char* name;
    void (*answer)(AnswersDigest&);
  } answers[] = {
      {"no event", [](AnswersDigest& d) { d.Event(std::nullopt); }},
      {"key",
       [](AnswersDigest& d) {
         d.Event(HostEvent{HostEvent::Kind::Key, {}});
       }},
      {"key 1",
       [](AnswersDigest& d) {
         d.Event(HostEvent{HostEvent::Kind::Key, {'1', 0}});
       }},
      {"scan 1",
       [](AnswersDigest& d) {
         d.Event(HostEvent{HostEvent::Kind::Key, {0, 1}});
       }},
      {"key down", [](AnswersDigest& d) { d.Event(HostEvent{HostEvent::Kind::KeyDown}); }},
      {"quit", [](AnswersDigest& d) { d.Event(HostEvent{HostEvent::Kind::Quit}); }},
      {"clock at 0", [](AnswersDigest& d) { d.Time(Micros{0}); }},
      {"clock at 1", [](AnswersDigest& d) { d.Time(Micros{1}); }},
      {"shown", [](AnswersDigest& d) { d.Shown(); }},
  };
  std::vector<std::uint32_t> seen;
  for (const auto& a : answers) {
    // A fresh digest for each answer, looked up before it is added, so a count above 0 means that
    // an earlier answer gave the same value.
    AnswersDigest digest;
    a.answer(digest);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), digest.Value()), 0) << a.name;
    seen.push_back(digest.Value());
  }
  // Three answers fed to one digest pin the value of a sequence, not just of single answers.
  AnswersDigest run;
  run.Time(Micros{55'000});
  run.Event(HostEvent{HostEvent::Kind::Key, {'1', 0}});
  run.Shown();
  EXPECT_EQ(run.Value(), 0x89FAFE63U);
}

}  // namespace
}  // namespace flonk
