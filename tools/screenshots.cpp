// The README's pictures, taken from the real program on the virtual host: a fixed time of day,
// keys pressed at fixed ticks through the intro, title, menu and prompt, and in the game a
// player who steers at the circle once a tick until the catch. Writes PNG pictures of chosen
// moments and an animated GIF of the play.
//   screenshots OUTPUT_FOLDER
#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/program.h"
#include "game/victory.h"
#include "host/png_file.h"
#include "host/screenshot.h"
#include "host/virtual/virtual_host.h"
#include "scale_nearest.h"
#include "screen/bios_keys.h"
#include "screen/facility.h"
#include "screen/program_end.h"

namespace flonk {
namespace {

constexpr Micros kStartTimeOfDay = std::chrono::hours(10);
// The stills are what the screenshot key saves. The animation keeps to the palette, so its 4:3
// comes from the nearest pixel alone: every third pixel row of the picture is a line taller.
constexpr int kMovieWidth = 640, kMovieHeight = 480;
constexpr int kLastFrameHoldCentis = 200;
const char* const kMovieName = "";

// The script of the front end, in ticks from the start.
constexpr std::int64_t kBannerShot = 460;  // the creature in the middle of its first pass
constexpr std::int64_t kIntroEsc = 470;
constexpr std::int64_t kTitleKey = 480;  // any key sets the letters wandering
constexpr std::int64_t kTitleShot = 525;
constexpr std::int64_t kTitleEsc = 530;  // read at the end of the letters' cycle
constexpr std::int64_t kMenuShot = 560;
constexpr std::int64_t kMenuChoice = 570;
constexpr std::int64_t kLevelTyped = 575;
constexpr std::int64_t kPromptShot = 580;
constexpr std::int64_t kLevelEntered = 585;
// The game's own moments, in ticks from its first step and from the catch.
constexpr std::int64_t kGameShotAfterStart = 14;
constexpr std::int64_t kVictoryShotAfterCatch = 12;
constexpr std::int64_t kMovieAfterCatch = 24;
constexpr std::int64_t kQuitAfterCatch = 30;

// The virtual host with a camera and a player: pictures are taken of what is on screen at the
// chosen times, and the game gets an arrow key a tick.
class Director : public VirtualHost {
 public:
  struct Picture {
    std::int64_t tick;
    Micros at;
    const char* name;  // kMovieName for a frame of the animation
    Pixels shown{};
  };

  explicit Director(const GameState& state) : VirtualHost(kStartTimeOfDay), state_(state) {}

  void PictureAtTick(std::int64_t tick, const char* name) {
    // Halfway through the tick, when its drawing is done.
    const Micros at = TickTime(tick) + (TickTime(tick + 1) - TickTime(tick)) / 2;
    const auto later =
        std::upper_bound(pending_.begin(), pending_.end(), at,
                         [](Micros t, const Picture& picture) { return t < picture.at; });
    pending_.insert(later, {tick, at, name});
  }
  const std::vector<Picture>& Taken() const { return taken_; }

  Micros Elapsed() override {
    const Micros now = VirtualHost::Elapsed();
    Follow();
    return now;
  }
  void WaitUntil(Micros deadline) override {
    VirtualHost::WaitUntil(deadline);
    Follow();
  }
  void Show(const Pixels& frame) override {
    Follow();  // what was on screen up to now
    VirtualHost::Show(frame);
  }

 private:
  void Follow() {
    while (!pending_.empty() && pending_.front().at <= Now()) {
      taken_.push_back(pending_.front());
      taken_.back().shown = Shown();
      pending_.erase(pending_.begin());
      // The animation films tick after tick until it is told where to stop.
      const std::int64_t tick = taken_.back().tick;
      if (taken_.back().name == kMovieName && tick < movieUntil_)
        PictureAtTick(tick + 1, kMovieName);
    }
    const std::int64_t tick = TicksElapsed();
    if (tick == steeredTick_ || state_.MarkerX == 0) return;  // no game yet
    steeredTick_ = tick;
    if (firstStep_ < 0) {
      firstStep_ = tick;
      PictureAtTick(tick + kGameShotAfterStart, "game");
      PictureAtTick(tick, kMovieName);
    }
    if (PiecesMeet(state_)) {
      if (caught_ < 0) {
        caught_ = tick;
        PictureAtTick(tick + kVictoryShotAfterCatch, "victory");
        movieUntil_ = tick + kMovieAfterCatch;
        QuitAtTick(tick + kQuitAfterCatch);
      }
      return;
    }
    const float dx = state_.CircleX - state_.MarkerX;
    const float dy = static_cast<float>(state_.CircleY) - state_.MarkerY;
    const BiosKey arrow = std::abs(dx) >= std::abs(dy) ? (dx > 0 ? Key::Right : Key::Left)
                                                       : (dy > 0 ? Key::Down : Key::Up);
    At(Now() + Micros{1}, {HostEvent::Kind::KeyDown});
    At(Now() + Micros{1}, {HostEvent::Kind::Key, arrow});
  }

  const GameState& state_;
  std::vector<Picture> pending_;  // in time order
  std::vector<Picture> taken_;
  std::int64_t steeredTick_ = -1;
  std::int64_t firstStep_ = -1;
  std::int64_t caught_ = -1;
  std::int64_t movieUntil_ = INT64_MAX;
};

bool Fail(const std::string& what) {
  std::fprintf(stderr, "screenshots: %s\n", what.c_str());
  return false;
}

// An animation that loops for ever; each frame stores only the rectangle that changed.
bool WriteGif(const std::string& path, const std::vector<const Pixels*>& frames,
              const std::vector<Micros>& times) {
  int error = 0;
  // Opened here rather than by giflib, which would make the file readable by its owner alone.
  const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (file < 0) return Fail(path + ": " + std::strerror(errno));
  GifFileType* gif = EGifOpenFileHandle(file, &error);
  if (gif == nullptr) {
    close(file);
    return Fail(path + ": " + GifErrorString(error));
  }
  GifColorType colours[256];
  const Palette& palette = VgaPalette();
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  }
  ColorMapObject* map = GifMakeMapObject(256, colours);
  EGifSetGifVersion(gif, true);
  bool ok = EGifPutScreenDesc(gif, kMovieWidth, kMovieHeight, 8, 0, map) == GIF_OK;
  GifFreeMapObject(map);
  GifByteType loopForEver[] = {1, 0, 0};
  ok = ok && EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
       EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") == GIF_OK &&
       EGifPutExtensionBlock(gif, 3, loopForEver) == GIF_OK &&
       EGifPutExtensionTrailer(gif) == GIF_OK;

  std::vector<std::uint8_t> before;
  std::size_t k = 0;
  while (ok && k < frames.size()) {
    std::vector<std::uint8_t> now = ScaleNearest(*frames[k], kMovieWidth, kMovieHeight);
    // The frame lasts until the next one that differs.
    std::size_t next = k + 1;
    while (next < frames.size() && *frames[next] == *frames[k]) ++next;
    // Delays are whole hundredths of a second; rounding the times, not the delays, keeps the
    // pace of the ticks over the whole animation.
    auto Centis = [&](std::size_t i) {
      return static_cast<int>((times[i].count() + 5000) / 10000);
    };
    const int delay = next < frames.size() ? Centis(next) - Centis(k) : kLastFrameHoldCentis;

    int left = 0, top = 0, right = kMovieWidth - 1, bottom = kMovieHeight - 1;
    if (!before.empty()) {
      left = kMovieWidth, top = kMovieHeight, right = -1, bottom = -1;
      for (int y = 0; y < kMovieHeight; ++y) {
        for (int x = 0; x < kMovieWidth; ++x) {
          const std::size_t i = static_cast<std::size_t>(y) * kMovieWidth + x;
          if (now[i] == before[i]) continue;
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
      }
    }
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) ==
             GIF_OK &&
         EGifPutImageDesc(gif, left, top, right - left + 1, bottom - top + 1, false, nullptr) ==
             GIF_OK;
    for (int y = top; ok && y <= bottom; ++y) {
      ok = EGifPutLine(gif, now.data() + static_cast<std::size_t>(y) * kMovieWidth + left,
                       right - left + 1) == GIF_OK;
    }
    before = std::move(now);
    k = next;
  }
  if (!ok) Fail(path + ": " + GifErrorString(gif->Error));
  if (EGifCloseFile(gif, &error) != GIF_OK && ok) return Fail(path + ": " + GifErrorString(error));
  return ok;
}

int Main(const std::string& folder) {
  Program program;
  Director host(program.state);
  host.SetTimeLimit(std::chrono::minutes(5));
  ScreenFacility screen(host);

  host.PictureAtTick(kBannerShot, "intro");
  host.PressAtTick(kIntroEsc, Key::Esc);
  host.PressAtTick(kTitleKey, Key::Character(' '));
  host.PictureAtTick(kTitleShot, "title");
  host.PressAtTick(kTitleEsc, Key::Esc);
  host.PictureAtTick(kMenuShot, "menu");
  host.TypeAtTick(kMenuChoice, "1");
  host.TypeAtTick(kLevelTyped, "5");
  host.PictureAtTick(kPromptShot, "prompt");
  host.PressAtTick(kLevelEntered, Key::Enter);
  try {
    program.Run(screen);
  } catch (const ProgramEnd&) {
  } catch (const VirtualTimeout&) {
    return Fail("the game was never caught") ? 0 : 1;
  }

  std::vector<const Pixels*> movie;
  std::vector<Micros> times;
  bool ok = true;
  for (const Director::Picture& picture : host.Taken()) {
    if (picture.name == kMovieName) {
      movie.push_back(&picture.shown);
      times.push_back(picture.at);
      continue;
    }
    const std::string path = folder + "/" + picture.name + ".png";
    const std::string error = WritePng(path, WindowPicture(picture.shown, Aspect::Vga4x3));
    if (!error.empty()) ok = Fail(path + ": " + error);
  }
  if (movie.empty()) return Fail("no frames of play") ? 0 : 1;
  ok = WriteGif(folder + "/play.gif", movie, times) && ok;
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace flonk

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: screenshots OUTPUT_FOLDER\n");
    return 2;
  }
  return flonk::Main(argv[1]);
}
