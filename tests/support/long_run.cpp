#include "long_run.h"

#include "screen/bios_keys.h"

namespace flonk {

namespace {
// Watched to its end the intro ends the program: Esc just before.
constexpr std::int64_t kIntroEsc = 1'400;
constexpr std::int64_t kTitleKey = kIntroEsc + 1;
constexpr std::int64_t kToFirstMenu = 25;
constexpr std::int64_t kAtMenu = 300;     // the menu's loop is the busiest waiting there is
constexpr std::int64_t kToSteps = 55;     // the grid's 49 ticks and some
constexpr int kRights = 19, kDowns = 17;  // from (2, 2) to the circle at (211, 189)
constexpr std::int64_t kToVictoryEsc = 6;
constexpr std::int64_t kToMenu = 20;  // the victory screen's pass ends, and some
}  // namespace

LongRun ScriptLongRun(VirtualHost& host, std::int64_t ticks) {
  LongRun run;
  host.PressAtTick(kIntroEsc, Key::Esc);
  host.PressAtTick(kTitleKey, Key::Esc);
  std::int64_t tick = kTitleKey + kToFirstMenu;
  run.firstMenuKeyTick = tick + kAtMenu;
  for (;;) {
    tick += kAtMenu;
    if (tick + kToSteps + kRights + kDowns + kToVictoryEsc + kToMenu > ticks) break;
    host.TypeAtTick(tick, "12.5");
    host.PressAtTick(tick, Key::Enter);
    tick += kToSteps;
    for (int k = 0; k < kRights + kDowns; ++k) {
      host.PressAtTick(tick++, k < kRights ? Key::Right : Key::Down);
    }
    tick += kToVictoryEsc;
    host.PressAtTick(tick, Key::Esc);
    tick += kToMenu;
    ++run.games;
  }
  host.TypeAtTick(tick, "3");
  return run;
}

}  // namespace flonk
