#include "frontend/slowness_prompt.h"

namespace flonk {

void AskSlowness(ScreenFacility& screen, GameState& state) {
  // Blue for everything below: the prompt, the typed entry, the refusals and the hint.
  screen.SetTextColour(1);
  state.Slowness = -1;
  do {
    // Row only: every earlier print ended its line, so the column is already 1.
    screen.SetTextPosition(21);
    state.Slowness = screen.InputNumber("Level of slowlyness (0-9): ");
    screen.SetTextPosition(22);
    screen.PrintText("higher = easier");
  } while (state.Slowness < 0 || state.Slowness > 9);
}

}  // namespace flonk
