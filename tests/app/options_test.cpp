/*
 * Feeds made-up command lines to the option parser and checks the action, window options and error
 * text that come back. A table covers the window options and the mistakes, and later tests take up
 * merging with saved settings, the wording of errors, the replay options and the usage text.
 * Nearly all of it goes through one helper that parses a braced list of arguments. The tests share
 * only constant data, so they can run in any order.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace flonk {
namespace {

using Action = ParsedOptions::Action;

ParsedOptions Parse(std::initializer_list<std::string_view> args) {
  const std::vector<std::string_view> list(args);
  return ParseOptions(list);
}

// The list member owns nothing: it points to an array that lives as long as the entry only because
// the entry is brace-initialised in place. A Case built in a function and returned by copy would
// be left pointing at a dead array.
struct Case {
  std::initializer_list<std::string_view> args;
  Action action;
  WindowOptions window;
};

// The rows pin the edges of the scale: 1 and 100 pass, 0 and 101 fail. A scale of 0 in an expected
// window means that none was given, and of two scales the last counts, so 2 then 5 gives 5.
const Case kCases[] = {
    {{}, Action::Run, {}},
    {{"--fullscreen"}, Action::Run, {true, 0, Aspect::Vga4x3}},
    {{"--no-aspect"}, Action::Run, {false, 0, Aspect::Square}},
    {{"--scale", "1"}, Action::Run, {false, 1, Aspect::Vga4x3}},
    {{"--scale", "3"}, Action::Run, {false, 3, Aspect::Vga4x3}},
    {{"--scale=4"}, Action::Run, {false, 4, Aspect::Vga4x3}},
    {{"--scale", "100"}, Action::Run, {false, 100, Aspect::Vga4x3}},
    {{"--scale", "2", "--scale", "5"}, Action::Run, {false, 5, Aspect::Vga4x3}},
    {{"--no-aspect", "--fullscreen", "--scale", "2"}, Action::Run, {true, 2, Aspect::Square}},
    {{"--help"}, Action::Help, {}},
    {{"--fullscreen", "--help"}, Action::Help, {}},
    {{"--version"}, Action::Version, {}},
    // Everything else is a usage error.
    {{"--scale", "0"}, Action::UsageError, {}},
    {{"--scale", "-2"}, Action::UsageError, {}},
    {{"--scale", "x"}, Action::UsageError, {}},
    {{"--scale", "3x"}, Action::UsageError, {}},
    {{"--scale", ""}, Action::UsageError, {}},
    {{"--scale", "101"}, Action::UsageError, {}},
    {{"--scale", "99999999999999999999"}, Action::UsageError, {}},
    {{"--scale="}, Action::UsageError, {}},
    {{"--scale"}, Action::UsageError, {}},
    {{"--fullscreen", "--scale"}, Action::UsageError, {}},
    {{"--bogus"}, Action::UsageError, {}},
    {{"-h"}, Action::UsageError, {}},
    {{"--fullscreen=yes"}, Action::UsageError, {}},
    {{"level.txt"}, Action::UsageError, {}},
    {{"--"}, Action::UsageError, {}},
    {{"--volume"}, Action::UsageError, {}},
    {{"--volume", "6"}, Action::UsageError, {}},
    {{"--volume=-1"}, Action::UsageError, {}},
    {{"--defaults=yes"}, Action::UsageError, {}},
};

TEST(ParseOptions, EachOptionAndEachMistake) {
  for (const Case& c : kCases) {
    std::string line;
    // Brackets keep an empty argument visible in the trace: "--scale" followed by "" prints as
    // [--scale] [].
    for (const std::string_view arg : c.args) line += "[" + std::string(arg) + "] ";
    SCOPED_TRACE(line);
    const ParsedOptions parsed = Parse(c.args);
    EXPECT_EQ(parsed.action, c.action);
    // The window is compared for runs only; the {} in the other rows is a filler, not an
    // expectation.
    if (c.action == Action::Run) {
      EXPECT_EQ(parsed.window, c.window);
    }
    // Checks both directions: a usage error must carry a message, and any other action must leave
    // it empty.
    EXPECT_EQ(parsed.error.empty(), c.action != Action::UsageError);
  }
}

// The command line counts over the settings file for what it gives, and only for that.
TEST(ParseOptions, WhatTheCommandLineGivesCountsOverTheSettingsFile) {
  const Settings saved{{true, 3, Aspect::Vga4x3}, 2};
  const struct {
    std::initializer_list<std::string_view> args;
    Settings run;
    bool defaults;
  } cases[] = {
      {{}, saved, false},
      {{"--volume", "0"}, {{true, 3, Aspect::Vga4x3}, 0}, false},
      {{"--volume=5", "--scale", "2"}, {{true, 2, Aspect::Vga4x3}, 5}, false},
      {{"--no-aspect", "--fullscreen"}, {{true, 3, Aspect::Square}, 2}, false},
      {{"--defaults"}, saved, true},
  };
  for (const auto& c : cases) {
    const ParsedOptions parsed = Parse(c.args);
    ASSERT_EQ(parsed.action, Action::Run);
    // Parsing "--volume=5 --scale 2" alone knows nothing of the saved fullscreen, yet the merged
    // result must keep it while taking scale 2 and volume 5.
    EXPECT_EQ(SettingsForRun(parsed, saved), c.run);
    EXPECT_EQ(parsed.defaults, c.defaults);
  }
  EXPECT_EQ(Parse({"--volume", "9"}).error, "--volume takes a whole number from 0 to 5, not '9'");
}

TEST(ParseOptions, ErrorNamesTheOffendingArgument) {
  EXPECT_NE(Parse({"--bogus"}).error.find("--bogus"), std::string::npos);
  EXPECT_NE(Parse({"--scale", "x"}).error.find("'x'"), std::string::npos);
}

// Control bytes and 0x7f come out as \x and two hex digits, so a newline becomes \x0a. Bytes from
// 0x80 up, here the UTF-8 pair c3 a4, pass unchanged.
TEST(ParseOptions, ErrorStaysOnOneLineWhateverTheArgumentHolds) {
  EXPECT_EQ(Parse({"a\nb"}).error, "unknown option 'a\\x0ab'");
  EXPECT_EQ(Parse({"--scale", "1\r\x1b[2J"}).error,
            "--scale takes a whole number from 1 to 100, not '1\\x0d\\x1b[2J'");
  EXPECT_EQ(Parse({"\x7f\xc3\xa4"}).error, "unknown option '\\x7f\xc3\xa4'");
}

TEST(ParseOptions, ReplayFilesOneAtATime) {
  const ParsedOptions record = Parse({"--record", "run.flonkrun", "--scale", "2"});
  EXPECT_EQ(record.action, Action::Run);
  EXPECT_EQ(record.record, "run.flonkrun");
  EXPECT_EQ(record.window.scale, 2);
  EXPECT_EQ(Parse({"--play", "a"}).play, "a");
  EXPECT_EQ(Parse({"--verify", "a"}).verify, "a");
  EXPECT_TRUE(Parse({"--no-record"}).noRecord);
  EXPECT_EQ(Parse({"--verify"}).error, "--verify needs a file");
  // Both options have their file here, so only the combination can be at fault.
  EXPECT_EQ(Parse({"--play", "a", "--verify", "b"}).error,
            "--record, --play and --verify go one at a time");
}

TEST(UsageText, ListsEveryOption) {
  const std::string usage = UsageText();
  for (const char* option :
       {"--fullscreen", "--scale N", "--no-aspect", "--record FILE", "--no-record", "--play FILE",
        "--verify FILE", "--help", "--version"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(usage.back(), '\n');
}

}  // namespace
}  // namespace flonk
