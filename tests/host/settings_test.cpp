/*
 * Checks the settings file from text to values and back. ReadSettings turns text into values,
 * complaints and whatever WriteSettings needs to write the file again with new values, keeping the
 * lines it does not understand. Bad input never stops the reading: it costs a complaint, and the
 * default holds for that setting. The last test follows the volume key through its steps, with the
 * text and the gain of each.
 */
#include "host/settings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace flonk {
namespace {

// The rows below show the defaults this has to spell out: windowed, scale 0 and 4:3. The default
// volume is kLoudest.
Settings With(bool fullscreen, int scale, Aspect aspect, int volume) {
  return {{fullscreen, scale, aspect}, volume};
}

// None of these texts may raise a complaint, not even the unknown name. Of a setting given twice
// the later line counts, so volumes 1 and 3 give 3.
TEST(SettingsTest, ReadsWhatAPersonMayWrite) {
  const struct {
    const char* name;
    const char* text;
    Settings values;
  } cases[] = {
      {"nothing at all", "", Settings{}},
      {"every setting", "fullscreen = yes\nscale = 3\naspect = square\nvolume = 0\n",
       With(true, 3, Aspect::Square, 0)},
      {"blanks, tabs, comments, no line end at the end",
       "# mine\n\n  ; also mine\n\tvolume=2 \nscale =0", With(false, 0, Aspect::Vga4x3, 2)},
      {"a Windows editor's line ends", "fullscreen = yes\r\nvolume = 4\r\n",
       With(true, 0, Aspect::Vga4x3, 4)},
      {"the last of a setting given twice", "volume = 1\nvolume = 3\n",
       With(false, 0, Aspect::Vga4x3, 3)},
      {"a name it does not know", "colour = green\nvolume = 1\n",
       With(false, 0, Aspect::Vga4x3, 1)},
  };
  for (const auto& c : cases) {
    const SettingsText read = ReadSettings(c.text);
    EXPECT_EQ(read.values, c.values) << c.name;
    EXPECT_EQ(read.complaints, std::vector<std::string>{}) << c.name;
  }
}

// Lines that are not "name = value" share one complaint, while each bad value gets its own with
// its line number. The garbage text is given its length, 15, because it holds zero bytes that
// would otherwise end the string early. Shown values have control characters replaced by '?' and
// are cut after 40 characters, so 50 nines show as 40 and "...".
TEST(SettingsTest, WhatItCannotUseIsOneLineEachAndTheDefaultStands) {
  const struct {
    const char* name;
    std::string text;
    std::vector<std::string> complaints;
  } cases[] = {
      {"a volume out of range",
       "volume = 6\nfullscreen = yes\n",
       {"line 1: volume is a whole number from 0 to 5, not '6'; the default stands"}},
      {"a scale out of range",
       "scale = -1\n",
       {"line 1: scale is a whole number from 0 to 100, not '-1'; the default stands"}},
      {"a word it does not know",
       "fullscreen = maybe\naspect = 16:9\n",
       {"line 1: fullscreen is yes or no, not 'maybe'; the default stands",
        "line 2: aspect is 4:3 or square, not '16:9'; the default stands"}},
      {"garbage, one line for all of it",
       std::string("\x7f"
                   "ELF\x01\0\0\n\x89PNG\nzz\n",
                   15),
       {"3 lines are not 'name = value', the first line 1; kept as they are, the defaults stand"}},
      {"one line",
       "fullscreen = yes\nvolume: 2\n",
       {"line 2 is not 'name = value'; kept as it is, the defaults stand"}},
      {"a control character or a long value shown on one line",
       "volume = 1\x1b[2J\nscale = " + std::string(50, '9') + "\n",
       {"line 1: volume is a whole number from 0 to 5, not '1?[2J'; the default stands",
        "line 2: scale is a whole number from 0 to 100, not '" + std::string(40, '9') +
            "...'; the default stands"}},
  };
  for (const auto& c : cases) {
    const SettingsText read = ReadSettings(c.text);
    EXPECT_EQ(read.complaints, c.complaints) << c.name;
    // What was understood still counts.
    EXPECT_EQ(read.values.window.fullscreen, c.text.find("fullscreen = yes") != std::string::npos)
        << c.name;
    // No row holds a usable volume: 6 is too large, one has a control character in it and "volume:
    // 2" has no equals sign. A new row with a good volume would need its own expectation here.
    EXPECT_EQ(read.values.volume, kLoudest) << c.name;
  }
}

// Starting from an empty text, every setting is written with its explanation.
TEST(SettingsTest, ANewFileSaysWhatEachSettingIs) {
  const std::string text = WriteSettings(ReadSettings(""), With(true, 2, Aspect::Square, 3));
  EXPECT_EQ(text,
            "# Flonk zur Quapp: how the window shows the game and how loud it beeps, written by "
            "the\n"
            "# game when they change in its window. Lines it does not know are kept as they are.\n"
            "# fullscreen: yes or no (Alt+Enter switches)\n"
            "fullscreen = yes\n"
            "# scale: the window as a whole multiple of the 320x200 picture, 1 to 100; 0 for the\n"
            "# largest that fits the screen\n"
            "scale = 2\n"
            "# aspect: 4:3 as on a VGA monitor, or square for square pixels\n"
            "aspect = square\n"
            "# volume: the beep, 0 (off) to 5 (the loudest); F9 turns it down\n"
            "volume = 3\n");
  // The file must read back as the values it was written from, and writing those again must change
  // nothing, so the explanations are not added a second time.
  EXPECT_EQ(ReadSettings(text).values, With(true, 2, Aspect::Square, 3));
  EXPECT_EQ(WriteSettings(ReadSettings(text), With(true, 2, Aspect::Square, 3)), text);
}

// Both volume lines get the new value; if only the first did, the old 2 further down would win at
// the next reading. The unusable "maybe" is replaced in its place by "no". Scale and aspect had no
// line, so they are added at the end with their explanations, using the \r\n line ends of the
// rest.
TEST(SettingsTest, WritingAgainKeepsEveryOtherLineAsItWas) {
  const SettingsText read = ReadSettings(
      "# my own words\r\ncolour = green\r\nvolume=1\r\nnot a setting\r\n"
      "fullscreen = maybe\r\nvolume = 2\r\n");
  EXPECT_EQ(WriteSettings(read, With(false, 4, Aspect::Vga4x3, 0)),
            "# my own words\r\ncolour = green\r\nvolume = 0\r\nnot a setting\r\n"
            "fullscreen = no\r\nvolume = 0\r\n"
            "# scale: the window as a whole multiple of the 320x200 picture, 1 to 100; 0 for "
            "the\r\n# largest that fits the screen\r\nscale = 4\r\n"
            "# aspect: 4:3 as on a VGA monitor, or square for square pixels\r\naspect = 4:3\r\n");
}

TEST(SettingsTest, TheVolumeKeyStepsDownHalvingAndFromOffBackToTheLoudest) {
  int volume = kLoudest;
  std::vector<std::string> texts;
  std::vector<double> gains;
  // Text and gain are noted before each step, so the first entries belong to kLoudest. The volume
  // runs 5, 4, 3, 2, 1, 0 and 5 again.
  for (int press = 0; press < 7; ++press) {
    texts.push_back(VolumeText(volume));
    gains.push_back(VolumeGain(volume));
    volume = QuieterVolume(volume);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Ton 5/5", "Ton 4/5", "Ton 3/5", "Ton 2/5", "Ton 1/5",
                                             "Ton aus", "Ton 5/5"}));
  // Each step halves the gain, from 1 at volume 5 to 0.0625 at 1, and off is exactly 0. These are
  // powers of two, which a double holds exactly, so comparing with EXPECT_EQ is sound.
  EXPECT_EQ(gains, (std::vector<double>{1, 0.5, 0.25, 0.125, 0.0625, 0, 1}));
}

}  // namespace
}  // namespace flonk
