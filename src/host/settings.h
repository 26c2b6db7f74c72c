#pragma once
// The settings a player chose in the window, as the text of settings.ini: a short file of
// `name = value` lines that a person may edit. Reading and writing are text in and text out, so
// that nothing here touches a file; what cannot be understood is said in one line each, and a
// line that is not the game's is kept as it was when the file is written again.
#include <string>
#include <string_view>
#include <vector>

#include "host/window_options.h"

namespace flonk {

// The beep's loudness: off, then steps up to the loudest, the beep as it always was.
constexpr int kVolumeOff = 0;
constexpr int kLoudest = 5;

// The step after `volume` on the volume key: one quieter, and from off back to the loudest.
int QuieterVolume(int volume);
// The beep's amplitude at `volume` as a fraction of the loudest's: half as much at each step
// down (6 dB, a step the ear hears as the same at every level), none when off.
double VolumeGain(int volume);
// The loudness in a few words, for the window's title and the page's button.
std::string VolumeText(int volume);

struct Settings {
  WindowOptions window;
  int volume = kLoudest;
  bool operator==(const Settings&) const = default;
};

struct SettingsText {
  Settings values;                      // the defaults for whatever the text did not say well
  std::vector<std::string> lines;       // the text's lines, without their line ends
  bool crlf = false;                    // its lines end in CR LF (a Windows editor's)
  std::vector<std::string> complaints;  // one line each, without a line end
};

// What the run leaves to keep: the settings the player changed during it over those of the file,
// and only those; what the command line set for the run alone is not among them.
Settings ChangedInRun(const Settings& saved, const Settings& start, const Settings& end);

SettingsText ReadSettings(std::string_view text);

// The text of `read` with `values` in it: the game's lines given the new values, every other
// line as it was, and the lines it lacked added at the end with their comments.
std::string WriteSettings(const SettingsText& read, const Settings& values);

}  // namespace flonk
