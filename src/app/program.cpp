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

int RunProgramToEnd(ScreenFacility& screen) {
  try {
    Program program;
    program.Run(screen);
  } catch (const ProgramEnd& end) {
    return end.status;
  }
}

}  // namespace flonk
