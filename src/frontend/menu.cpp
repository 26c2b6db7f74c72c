#include "frontend/menu.h"

namespace flonk {

void ShowMenu(ScreenFacility& screen, GameState&) { screen.EndProgram(); }

}  // namespace flonk
