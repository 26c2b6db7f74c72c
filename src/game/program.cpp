/*
 * Shows the intro, title and menu in turn on state local to the call, after setting the screen
 * mode and then loading the pictures.
 */
#include "game/program.h"

#include "frontend/intro.h"
#include "frontend/menu.h"
#include "frontend/title.h"
#include "game/game_state.h"
#include "pictures/load_pictures.h"

namespace flonk {

void RunProgram(ScreenFacility& screen) {
  GameState state;
  Pictures pictures;
  TitleLetters letters;
  screen.ClearScreen();
  screen.SetScreenMode(13);
  LoadPictures(screen, pictures);
  ShowIntro(screen, pictures);
  ShowTitle(screen, pictures, letters);
  ShowMenu(screen, state);
}

}  // namespace flonk
