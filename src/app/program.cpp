/*
 * Shows the opening screens, then plays game after game on one GameState, which NewGame sets up
 * before each. The loop has no exit of its own: a ProgramEnd thrown from below unwinds to
 * RunProgram, which returns its status with the wins onWin gathered.
 */
#include "app/program.h"

#include "frontend/intro.h"
#include "frontend/menu.h"
#include "game/step.h"
#include "game/victory.h"
#include "pictures/load_pictures.h"
#include "screen/program_end.h"

namespace flonk {

void Program::Run(ScreenFacility& screen) {
  screen.ClearScreen();
  screen.SetScreenMode(13);
  LoadPictures(screen, pictures);
  ShowIntro(screen, pictures);
  ShowTitle(screen, pictures, letters);
  ShowMenu(screen, state);
  // The intro and the title are shown once a run; after a win the menu comes straight back.
  for (;;) {
    PlayOneGame(screen);
    // Told before the victory screen, so that a ProgramEnd thrown from there still finds this win
    // in the result.
    if (onWin) onWin({state.Slowness, state.Seconds});
    ShowVictory(screen, state);
    ShowMenu(screen, state);
  }
}

void Program::PlayOneGame(ScreenFacility& screen) {
  NewGame(screen, state);
  do {
    DrawPieces(screen, state, pictures);
  } while (!GameStep(screen, state));
}

ReplayResult RunProgram(ScreenFacility& screen) {
  ReplayResult result;
  Program program;
  program.onWin = [&result](const WonGame& game) { result.won.push_back(game); };
  try {
    program.Run(screen);
  } catch (const ProgramEnd& end) {
    result.status = end.status;
    return result;
  }
}

int RunProgramToEnd(ScreenFacility& screen) {
  return RunProgram(screen).status;
}

}  // namespace flonk
