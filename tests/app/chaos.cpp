#include "chaos.h"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstring>
#include <random>
#include <stdexcept>
#include <string_view>

#include "app/program.h"
#include "machine.h"
#include "pictures/load_pictures.h"
#include "screen/program_end.h"

namespace flonk {

namespace {

using std::chrono::duration_cast;
using Colours = std::bitset<256>;
using Seconds = std::chrono::duration<double>;

constexpr const char* kPhaseNames[kPhases] = {"loading", "intro", "title",
                                              "menu",    "game",  "victory"};
constexpr int kTextRows = 25;
constexpr int kColumns = 29, kRows = 18;  // cells of the playfield
constexpr Micros kHangMargin = std::chrono::seconds(10);

// Thrown from inside the run when a check fails; unwinds the program like its own end does.
struct CheckFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

Colours Of(std::initializer_list<int> colours) {
  Colours set;
  for (const int c : colours) set.set(static_cast<std::size_t>(c));
  return set;
}

Colours ImageColours(const SpriteImage& image) {
  Colours set;
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) set.set(image.Pixel(x, y));
  }
  return set;
}

// Every colour that putting any of `images` with exclusive-or, any number of times and
// overlapping, can make out of `base`.
Colours XorClosure(Colours base, const Colours& images) {
  for (Colours before; before != base;) {
    before = base;
    for (std::size_t c = 0; c < 256; ++c) {
      if (!before[c]) continue;
      for (std::size_t i = 0; i < 256; ++i) {
        if (images[i]) base.set(c ^ i);
      }
    }
  }
  return base;
}

std::string Describe(const Colours& colours) {
  std::string text;
  for (std::size_t c = 0; c < 256; ++c) {
    if (colours[c]) text += (text.empty() ? "" : " ") + std::to_string(c);
  }
  return "{" + text + "}";
}

// What each phase of the run may draw: the colours of its frames. The menu, whose first entry
// takes any colour from 1 to 200, and the slowness prompt below it also print each text row in
// a single colour, and show one colour at most besides those of the fixed lines and the prompt.
struct FrameRules {
  Pictures reference;  // the pictures as loading leaves them
  std::array<Colours, kPhases> allowed;

  FrameRules() {
    Machine machine;
    LoadPictures(machine.screen, reference);
    Colours creature =
        ImageColours(reference.CreatureFrames[1]) | ImageColours(reference.CreatureFrames[2]);
    Colours letters, pieces;
    for (std::size_t k = 1; k < reference.LetterImages.size(); ++k)
      letters |= ImageColours(reference.LetterImages[k]);
    for (const SpriteImage& piece : reference.PieceImages) pieces |= ImageColours(piece);
    allowed[static_cast<int>(Phase::Loading)].set();
    allowed[static_cast<int>(Phase::Intro)] = Of({0, 4, 15}) | creature;
    allowed[static_cast<int>(Phase::Title)] = Of({0, 3, 10, 11}) | XorClosure(Of({0}), letters);
    for (int c = 0; c <= 200; ++c) allowed[static_cast<int>(Phase::Menu)].set(c);
    allowed[static_cast<int>(Phase::Game)] = XorClosure(Of({0, 9, 10}), pieces);
    allowed[static_cast<int>(Phase::Victory)] = Of({0, 32, 33, 34, 35, 36, 37, 38, 39, 40});
  }
};

const FrameRules& Rules() {
  static const FrameRules rules;
  return rules;
}

bool SamePictures(const Pictures& a, const Pictures& b) {
  const auto same = [](const auto& x, const auto& y) {
    return std::equal(
        x.begin(), x.end(), y.begin(),
        [](const SpriteImage& p, const SpriteImage& q) { return p.Bytes() == q.Bytes(); });
  };
  return same(a.PieceImages, b.PieceImages) && same(a.CreatureFrames, b.CreatureFrames) &&
         same(a.LetterImages, b.LetterImages);
}

bool OnLattice(float x, float y) {
  const float column = (x - 2) / 11, row = (y - 2) / 11;
  return column == std::floor(column) && row == std::floor(row) && column >= 0 &&
         column < kColumns && row >= 0 && row < kRows;
}

bool ScreenHasText(const Pixels& pixels, std::string_view text) {
  for (int row = 1; row <= kTextRows; ++row) {
    if (TextRow(pixels, row).find(text) != std::string::npos) return true;
  }
  return false;
}

// Keys a keyboard can give that the program has a use for somewhere.
constexpr BiosKey kNamedKeys[] = {
    Key::Backspace, Key::Tab,    Key::Enter,  Key::Esc,   Key::Ctrl('c'), Key::Home,
    Key::Up,        Key::PageUp, Key::Left,   Key::Right, Key::End,       Key::Down,
    Key::PageDown,  Key::Insert, Key::Delete, Key::F(1),  Key::F(10)};
constexpr std::string_view kEntryCharacters = "0123456789.-+eEdD ,";

class ChaosHost : public VirtualHost {
 public:
  ChaosHost(const ChaosSettings& settings, Program& program, ChaosOutcome& outcome)
      : VirtualHost(StartOfDay(settings.seed)),
        settings_(settings),
        random_(settings.seed),
        program_(program),
        outcome_(outcome) {
    outcome_.reached[static_cast<int>(Phase::Loading)] = true;
    const double seconds = settings.player == Player::Steady ? settings.steadySeconds : RunLength();
    endAt_ = duration_cast<Micros>(Seconds(seconds));
    SetTimeLimit(endAt_ + kHangMargin);
    ScheduleAction(Micros{0});
  }

  void Attach(const TestFacility& screen) { screen_ = &screen; }
  bool QuitTaken() const { return quitTaken_; }
  Phase CurrentPhase() const { return phase_; }

  std::optional<HostEvent> PollEvent() override {
    CheckState();
    if (Now() >= nextActionAt_ && nextActionAt_ < endAt_) ScheduleAction(Now());
    const auto event = VirtualHost::PollEvent();
    if (event && event->kind == HostEvent::Kind::Quit) {
      quitTaken_ = true;
      if (Now() >= endAt_) outcome_.heapAtEnd = HeapInUse();
    }
    return event;
  }

  void Show(const Pixels& frame) override {
    VirtualHost::Show(frame);
    FollowPhases(frame);
    CheckState();
  }

#ifdef _WIN32
  // Windows's C runtime keeps no running total of its heap; it is walked instead.
  static std::size_t HeapInUse() {
    _HEAPINFO entry{};
    std::size_t used = 0;
    while (_heapwalk(&entry) == _HEAPOK) {
      if (entry._useflag == _USEDENTRY) used += entry._size;
    }
    return used;
  }
#else
  static std::size_t HeapInUse() {
    return mallinfo2().uordblks;
  }
#endif

 private:
  static Micros StartOfDay(std::uint64_t seed) {
    // Any time of day, to the microsecond, on any day of a century of uptime now and then.
    std::mt19937_64 random(seed ^ 0x9E3779B97F4A7C15u);
    const auto days = random() % 8 == 0 ? random() % 36525 : 0;
    return std::chrono::hours(24 * days) + Micros(random() % 86'400'000'000);
  }

  std::uint64_t Below(std::uint64_t n) {
    return random_() % n;
  }
  bool OneIn(std::uint64_t n) {
    return Below(n) == 0;
  }
  double Uniform(double low, double high) {
    return low + (high - low) * static_cast<double>(random_() >> 11) / 9007199254740992.0;
  }

  double RunLength() {
    const auto pick = Below(100);
    if (pick < 40) return Uniform(1, 30);
    if (pick < 90) return Uniform(30, 150);
    return Uniform(150, 900);
  }

  // The time from one action to the next: mostly within a few ticks, sometimes a long pause.
  Micros Gap() {
    const auto pick = Below(100);
    double seconds = Uniform(0, 0.12);
    if (settings_.player == Player::Chaos) {
      if (pick >= 75) seconds = Uniform(0.12, 2);
      if (pick >= 96) seconds = Uniform(2, 40);
      if (pick >= 99) seconds = Uniform(40, 600);
    } else {
      seconds = Uniform(0.05, 0.2);
    }
    return duration_cast<Micros>(Seconds(seconds));
  }

  void Press(Micros at, BiosKey key) {
    At(at, {HostEvent::Kind::KeyDown});
    At(at, {HostEvent::Kind::Key, key});
  }
  void Type(Micros at, std::string_view text) {
    for (const char c : text) Press(at, Key::Character(static_cast<std::uint8_t>(c)));
  }

  std::string NumberEntry() {
    if (settings_.player == Player::Steady) return "9\r";
    std::string entry;
    const auto length = Below(6);
    for (std::uint64_t k = 0; k < length; ++k) {
      entry += OneIn(3) ? kEntryCharacters[Below(kEntryCharacters.size())]
                        : static_cast<char>('0' + Below(10));
    }
    return entry + "\r";
  }

  // An arrow that brings the marker nearer to the circle.
  BiosKey Homing() {
    const GameState& s = program_.state;
    const float dx = s.CircleX - s.MarkerX, dy = static_cast<float>(s.CircleY) - s.MarkerY;
    const bool across = dx != 0 && (dy == 0 || OneIn(2));
    if (across) return dx > 0 ? Key::Right : Key::Left;
    if (dy != 0) return dy > 0 ? Key::Down : Key::Up;
    return kNamedKeys[Below(std::size(kNamedKeys))];
  }

  // What a player who wants to get on would press now.
  void Purposeful(Micros at) {
    switch (phase_) {
      case Phase::Loading:
      case Phase::Intro:
      case Phase::Title:
      case Phase::Victory:
        Press(at, Key::Esc);
        break;
      case Phase::Menu:
        if (settings_.player == Player::Chaos && OneIn(40)) {
          Type(at, "3");
        } else {
          Type(at, (OneIn(2) ? "1" : "") + NumberEntry());
        }
        break;
      case Phase::Game:
        Press(at, Homing());
        break;
    }
  }

  BiosKey AnyKey() {
    switch (Below(4)) {
      case 0:
        return Key::Character(static_cast<std::uint8_t>(1 + Below(255)));
      case 1:
        return Key::Extended(static_cast<std::uint8_t>(1 + Below(255)));
      case 2:
        // Alt with a letter or a digit: no character, the key's scan code.
        return Key::Extended(
            static_cast<std::uint8_t>(OneIn(3) ? 120 + Below(12) : 16 + Below(35)));
      default:
        return kNamedKeys[Below(std::size(kNamedKeys))];
    }
  }

  void ScheduleAction(Micros from) {
    const Micros at = from + Gap();
    nextActionAt_ = at;
    if (at >= endAt_) {
      At(endAt_, {HostEvent::Kind::Quit});
      return;
    }
    if (settings_.player == Player::Steady) {
      Purposeful(at);
      return;
    }
    const auto pick = Below(1000);
    if (pick < 450) {
      Purposeful(at);
    } else if (pick < 800) {
      Press(at, AnyKey());
    } else if (pick < 860) {
      Press(at, Key::Ctrl('c'));
    } else if (pick < 930) {
      At(at, {HostEvent::Kind::KeyDown});  // a modifier alone
    } else if (pick < 995) {
      // A flood, past what the queue holds.
      const auto keys = 10 + Below(40);
      for (std::uint64_t k = 0; k < keys; ++k) {
        if (OneIn(2)) {
          Press(at, AnyKey());
        } else {
          Purposeful(at);
        }
      }
    } else {
      At(at, {HostEvent::Kind::Quit});
    }
  }

  void Fail(const std::string& what) const {
    throw CheckFailed(what + " (in the " + kPhaseNames[static_cast<int>(phase_)] + ", at " +
                      std::to_string(Seconds(Now()).count()) + " s)");
  }

  // Checks that hold at every event and every frame.
  void CheckState() const {
    if (screen_ && screen_->Keys().Size() > KeyQueue::kCapacity) {
      Fail("the key queue holds " + std::to_string(screen_->Keys().Size()));
    }
    // The pieces stand at 0 until the first game places them.
    const GameState& s = program_.state;
    const bool placed = s.MarkerX != 0 || s.MarkerY != 0 || s.CircleX != 0 || s.CircleY != 0;
    if (placed && (!OnLattice(s.MarkerX, s.MarkerY) || !OnLattice(s.CircleX, s.CircleY))) {
      Fail("a piece is off the lattice: marker (" + std::to_string(s.MarkerX) + ", " +
           std::to_string(s.MarkerY) + "), circle (" + std::to_string(s.CircleX) + ", " +
           std::to_string(s.CircleY) + ")");
    }
  }

  static bool Fits(Phase phase, const Pixels& frame, const std::array<Colours, kTextRows>& rows,
                   const Colours& all) {
    const Colours& allowed = Rules().allowed[static_cast<int>(phase)];
    if ((all & ~allowed).any()) return false;
    // The title's window keeps its frame from the start to the end; the menu has none.
    if (phase == Phase::Title) {
      return all.none() || (PixelAt(frame, 59, 49) == 3 && PixelAt(frame, 261, 151) == 3);
    }
    if (phase != Phase::Menu) return true;
    // Besides the fixed lines and the prompt's blue only the first entry's colour of the moment.
    if ((all & ~Of({1, 4, 11, 14})).count() > 1) return false;
    return std::all_of(rows.begin(), rows.end(),
                       [](const Colours& row) { return row.count() <= 1; });
  }

  void Enter(Phase phase) {
    phase_ = phase;
    outcome_.reached[static_cast<int>(phase)] = true;
    if (phase == Phase::Game) ++outcome_.games;
    if (phase == Phase::Victory && ++outcome_.victories == 1)
      outcome_.heapAtFirstVictory = HeapInUse();
  }

  // Tells from each frame which phase of the run is on, and checks it is one the run may be in.
  void FollowPhases(const Pixels& frame) {
    // The colours of each text row, worked out again only for the rows that changed: most
    // frames change a row or two.
    constexpr std::size_t kRowBytes = 8 * kScreenWidth;
    Colours all;
    for (std::size_t row = 0; row < kTextRows; ++row) {
      const std::uint8_t* now = &frame[row * kRowBytes];
      std::uint8_t* before = &previous_[row * kRowBytes];
      if (std::memcmp(now, before, kRowBytes) != 0) {
        std::memcpy(before, now, kRowBytes);
        std::array<std::uint8_t, 256> seen{};
        for (std::size_t k = 0; k < kRowBytes; ++k) seen[now[k]] = 1;
        rows_[row].reset();
        for (std::size_t c = 1; c < 256; ++c) {
          if (seen[c]) rows_[row].set(c);
        }
      }
      all |= rows_[row];
    }
    const auto& rows = rows_;
    // Loading draws whatever the tables hold; the intro begins with the first frame after it
    // that the intro could have drawn.
    if (phase_ == Phase::Loading) {
      if (SamePictures(program_.pictures, Rules().reference) &&
          Fits(Phase::Intro, frame, rows, all)) {
        Enter(Phase::Intro);
      }
      return;
    }
    if (Fits(phase_, frame, rows, all)) return;
    const Phase next =
        phase_ == Phase::Victory ? Phase::Menu : static_cast<Phase>(static_cast<int>(phase_) + 1);
    if (Fits(next, frame, rows, all)) {
      Enter(next);
      return;
    }
    Fail("a frame shows colours " + Describe(all) + " that neither the " +
         kPhaseNames[static_cast<int>(phase_)] + " nor the " + kPhaseNames[static_cast<int>(next)] +
         " draws");
  }

  const ChaosSettings& settings_;
  std::mt19937_64 random_;
  Program& program_;
  ChaosOutcome& outcome_;
  const TestFacility* screen_ = nullptr;
  Phase phase_ = Phase::Loading;
  Micros endAt_{0};
  Micros nextActionAt_{0};
  bool quitTaken_ = false;
  Pixels previous_{};  // the last frame shown, and the colours of its text rows
  std::array<Colours, kTextRows> rows_{};
};

// The ways a run may end, by the status it ended with.
std::string CheckEnd(const ChaosHost& host, const TestFacility& screen, int status) {
  const bool afterError = ScreenHasText(screen.Screen(), "Beliebige Taste");
  if (status == 1 && afterError) return {};
  if (status == 0 && !afterError &&
      (host.QuitTaken() || host.CurrentPhase() == Phase::Intro ||
       host.CurrentPhase() == Phase::Menu)) {
    return {};
  }
  return "the program ended in the " +
         std::string(kPhaseNames[static_cast<int>(host.CurrentPhase())]) + " with status " +
         std::to_string(status) + (afterError ? " after an error report" : "") +
         (host.QuitTaken() ? " on a close request" : "");
}

}  // namespace

ChaosOutcome RunChaos(const ChaosSettings& settings) {
  ChaosOutcome outcome;
  Program program;
  ChaosHost host(settings, program, outcome);
  TestFacility screen(host);
  host.Attach(screen);
  try {
    program.Run(screen);
  } catch (const ProgramEnd& end) {
    outcome.status = end.status;
    outcome.failure = CheckEnd(host, screen, end.status);
  } catch (const CheckFailed& failed) {
    outcome.failure = failed.what();
  } catch (const VirtualTimeout&) {
    outcome.failure = "the program hung: no end " +
                      std::to_string(kHangMargin.count() / 1'000'000) +
                      " s after the close request";
  } catch (const std::exception& error) {
    outcome.failure = std::string("the program threw: ") + error.what();
  }
  outcome.virtualSeconds = Seconds(host.Now()).count();
  return outcome;
}

}  // namespace flonk
