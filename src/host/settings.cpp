/*
 * Turns the text of a settings file into values and back again. Reading keeps a copy of every line
 * beside the values it finds, and writing walks those same lines, replacing the ones it recognises
 * and adding the settings that are missing. One table of names drives both directions, with a pair
 * of switches that parse and print each value. A value that cannot be used becomes a complaint and
 * reading goes on. The volume helpers and the merge of a run's changes into the saved values stand
 * apart from the text.
 */
#include "host/settings.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <iterator>
#include <optional>

namespace flonk {

namespace {

// The comment for scale in kKnown and the complaint in Take spell this number out, so the three
// change together.
constexpr int kMaxScale = 100;
constexpr std::size_t kShownCharacters = 40;

// A new setting needs a row in kKnown and a case in both Take and ValueText.
enum class Name : std::uint8_t { Fullscreen, Scale, Aspect, Volume };

struct Known {
  Name name;
  std::string_view text;
  std::string_view comment;  // above the line, when the file lacked it
};

// The order here is the order in which WriteSettings adds missing settings; a row's position is
// also its index in `written` there.
constexpr Known kKnown[] = {
    {Name::Fullscreen, "fullscreen", "# fullscreen: yes or no (Alt+Enter switches)"},
    {Name::Scale, "scale",
     "# scale: the window as a whole multiple of the 320x200 picture, 1 to 100; 0 for the\n"
     "# largest that fits the screen"},
    {Name::Aspect, "aspect", "# aspect: 4:3 as on a VGA monitor, or square for square pixels"},
    {Name::Volume, "volume", "# volume: the beep, 0 (off) to 5 (the loudest); F9 turns it down"},
};

constexpr std::string_view kHeader =
    "# Flonk zur Quapp: how the window shows the game and how loud it beeps, written by the\n"
    "# game when they change in its window. Lines it does not know are kept as they are.";

// Gives a view into `text`, not a copy; text of nothing but blanks gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// A line's name and value, when it is a `name = value` line at all.
struct Assignment {
  // Both are views into the line that was split, and last only as long as it does.
  std::string_view name;
  std::string_view value;
};
// Only the first '=' divides, so "a = b = c" has the value "b = c". "= 5" has no name and is
// refused, while "scale =" passes with an empty value, which Take then turns down.
std::optional<Assignment> Split(std::string_view line) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::string_view name = Trimmed(line.substr(0, equals));
  if (name.empty()) return std::nullopt;
  return Assignment{name, Trimmed(line.substr(equals + 1))};
}

// Blank lines count as comments too, so they are kept without a complaint.
bool IsComment(std::string_view line) {
  const std::string_view text = Trimmed(line);
  return text.empty() || text.front() == '#' || text.front() == ';';
}

// The match is exact, capitals included: "Scale" is an unknown name. The pointer leads into kKnown
// itself, which lets WriteSettings work out the row's index from it.
const Known* Find(std::string_view name) {
  for (const Known& known : kKnown) {
    if (known.text == name) return &known;
  }
  return nullptr;
}

// The number must fill the whole text: "3x" stops before its end and is refused, as are "+3", an
// empty text and a number too large for an int.
std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// Sets the value, or says what it should have been.
std::optional<std::string_view> Take(Name name, std::string_view value, Settings& settings) {
  // Each case checks before it assigns, so a refused value leaves the setting as it was.
  switch (name) {
    case Name::Fullscreen:
      if (value != "yes" && value != "no") return "yes or no";
      settings.window.fullscreen = value == "yes";
      return std::nullopt;
    case Name::Scale:
      if (const auto scale = WholeNumber(value, 0, kMaxScale)) {
        settings.window.scale = *scale;
        return std::nullopt;
      }
      return "a whole number from 0 to 100";
    case Name::Aspect:
      if (value != "4:3" && value != "square") return "4:3 or square";
      settings.window.aspect = value == "square" ? Aspect::Square : Aspect::Vga4x3;
      return std::nullopt;
    case Name::Volume:
      if (const auto volume = WholeNumber(value, kVolumeOff, kLoudest)) {
        settings.volume = *volume;
        return std::nullopt;
      }
      return "a whole number from 0 to 5";
  }
  return std::nullopt;
}

// The reverse of Take: for values within their ranges it gives the very words Take accepts.
std::string ValueText(Name name, const Settings& settings) {
  switch (name) {
    case Name::Fullscreen:
      return settings.window.fullscreen ? "yes" : "no";
    case Name::Scale:
      return std::to_string(settings.window.scale);
    case Name::Aspect:
      return settings.window.aspect == Aspect::Square ? "square" : "4:3";
    case Name::Volume:
      return std::to_string(settings.volume);
  }
  return {};
}

// A piece of the file as a complaint shows it: on one line, not too long to read.
std::string Shown(std::string_view text) {
  std::string shown;
  for (const char c : text.substr(0, kShownCharacters)) {
    const auto code = static_cast<unsigned char>(c);
    // A control character, such as a tab inside the value, would upset the single line of the
    // complaint.
    shown += code < 0x20 || code == 0x7F ? '?' : c;
  }
  if (text.size() > kShownCharacters) shown += "...";
  return "'" + shown + "'";
}

}  // namespace

// From 5 the key leads through 4, 3, 2, 1 and 0, then to 5 again.
int QuieterVolume(int volume) {
  return volume <= kVolumeOff ? kLoudest : volume - 1;
}

double VolumeGain(int volume) {
  if (volume <= kVolumeOff) return 0;
  double gain = 1;
  // Volume 3 is halved twice, to 0.25; at the loudest the loop does not run and the gain stays 1.
  for (int step = volume; step < kLoudest; ++step) gain /= 2;
  return gain;
}

std::string VolumeText(int volume) {
  if (volume <= kVolumeOff) return "Ton aus";
  return "Ton " + std::to_string(volume) + "/" + std::to_string(kLoudest);
}

// With scale 2 saved and 3 given for the run, an end at 3 keeps 2, and an end at 4 keeps 4. Each
// field is compared by itself, so a new setting needs its own line here or its changes are lost.
Settings ChangedInRun(const Settings& saved, const Settings& start, const Settings& end) {
  Settings kept = saved;
  if (end.window.fullscreen != start.window.fullscreen)
    kept.window.fullscreen = end.window.fullscreen;
  if (end.window.scale != start.window.scale) kept.window.scale = end.window.scale;
  if (end.window.aspect != start.window.aspect) kept.window.aspect = end.window.aspect;
  if (end.volume != start.volume) kept.volume = end.volume;
  return kept;
}

SettingsText ReadSettings(std::string_view text) {
  SettingsText read;
  for (std::size_t start = 0; start < text.size();) {
    // A last line without a line end runs to the end of the text; one that has it adds no empty
    // line after it, so "a\n" is one line.
    const std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    // Every CR at the end goes, so that a line kept comes back the same after any writing.
    if (line.ends_with('\r') && read.lines.empty()) read.crlf = true;
    while (line.ends_with('\r')) line.remove_suffix(1);
    read.lines.emplace_back(line);
    start = end + 1;
  }
  // Lines that are no assignment are only counted, so that a wholly different file gives one
  // complaint instead of hundreds.
  int strange = 0;
  std::size_t firstStrange = 0;
  for (std::size_t i = 0; i < read.lines.size(); ++i) {
    const std::string_view line = read.lines[i];
    if (IsComment(line)) continue;
    const std::optional<Assignment> assignment = Split(line);
    if (!assignment) {
      // Only the first such line is remembered, counted from 1 as editors do.
      if (strange++ == 0) firstStrange = i + 1;
      continue;
    }
    const Known* known = Find(assignment->name);
    if (known == nullptr) continue;  // perhaps a later version's: kept, and no complaint
    // Values are set as the lines come, so of two good lines with the same name the later one
    // wins.
    if (const auto wanted = Take(known->name, assignment->value, read.values)) {
      read.complaints.push_back("line " + std::to_string(i + 1) + ": " + std::string(known->text) +
                                " is " + std::string(*wanted) + ", not " +
                                Shown(assignment->value) + "; the default stands");
    }
  }
  if (strange == 1) {
    read.complaints.push_back("line " + std::to_string(firstStrange) +
                              " is not 'name = value'; kept as it is, the defaults stand");
  } else if (strange > 1) {
    read.complaints.push_back(
        std::to_string(strange) + " lines are not 'name = value', the first line " +
        std::to_string(firstStrange) + "; kept as they are, the defaults stand");
  }
  return read;
}

std::string WriteSettings(const SettingsText& read, const Settings& values) {
  const std::string_view end = read.crlf ? "\r\n" : "\n";
  std::string text;
  // The loop runs while `start` is at most the size, so an empty line still gets its line end;
  // with "<", blank lines of the file would vanish.
  const auto add = [&](std::string_view lines) {
    // Comments of several lines are written with the file's own line ends.
    for (std::size_t start = 0; start <= lines.size();) {
      const std::size_t stop = std::min(lines.find('\n', start), lines.size());
      text.append(lines.substr(start, stop - start)).append(end);
      start = stop + 1;
    }
  };
  bool written[std::size(kKnown)] = {};
  for (const std::string& line : read.lines) {
    const std::optional<Assignment> assignment = IsComment(line) ? std::nullopt : Split(line);
    const Known* known = assignment ? Find(assignment->name) : nullptr;
    if (known == nullptr) {
      add(line);
      continue;
    }
    // The line is built anew from `values`, so a refused value is replaced as well, and a name
    // that stands twice gets the same value in both places.
    add(std::string(known->text) + " = " + ValueText(known->name, values));
    written[static_cast<std::size_t>(known - kKnown)] = true;
  }
  // The header goes only into a text that had no lines, so a later writing does not repeat it.
  if (read.lines.empty()) add(kHeader);
  for (std::size_t i = 0; i < std::size(kKnown); ++i) {
    if (written[i]) continue;
    add(kKnown[i].comment);
    add(std::string(kKnown[i].text) + " = " + ValueText(kKnown[i].name, values));
  }
  return text;
}

}  // namespace flonk
