#include "game/victory.h"

#include <cmath>

#include "game/tick_wait.h"

namespace flonk {

namespace {
constexpr float kFirstColour = 32;  // blue, over magenta ...
constexpr float kLastColour = 40;   // ... to red
// How long each colour of the message stays. The pause was once a busy count to 20000, whose
// length followed the speed of the machine; PauseCount still ends at that count.
constexpr Micros kColourPause{50'000};
constexpr float kPauseCounts = 20000;
}  // namespace

void TickClock(ScreenFacility& screen, GameState& state) {
  state.ThisSecond = std::floor(screen.ReadClock());
  // LastSecond is not reset between games, so a game's first step counts its second at once.
  if (state.ThisSecond != static_cast<float>(state.LastSecond)) {
    state.LastSecond = static_cast<std::int32_t>(state.ThisSecond);
    state.Seconds += 1;
  }
}

bool PiecesMeet(const GameState& state) {
  return state.MarkerX == state.CircleX && state.MarkerY == static_cast<float>(state.CircleY);
}

void ShowVictory(ScreenFacility& screen, GameState& state) {
  screen.ClearScreen();
  for (;;) {
    for (state.WinColour = kFirstColour; state.WinColour <= kLastColour; state.WinColour += 1) {
      screen.SetTextPosition(1, 1);
      screen.SetTextColour(state.WinColour);
      screen.PrintText("Du hast gewonnen !!!");
      screen.Delay(kColourPause);
      state.PauseCount = kPauseCounts;
    }
    // Row 2, in the last colour set.
    screen.PrintText("Und zwar in ", LineEnd::No);
    screen.PrintNumber(state.Seconds);
    screen.PrintText(" Sekunden");
    // Only one key a pass: one waiting ahead of the Esc costs a further pass.
    if (EscPressed(screen)) return;
  }
}

}  // namespace flonk
