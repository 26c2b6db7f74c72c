#include "frontend/menu.h"

#include <cmath>
#include <string>

#include "frontend/slowness_prompt.h"

namespace flonk {

namespace {

struct MenuLine {
  float row, column, colour;
  const char* text;
};

// Everything but the first entry, which changes colour while the menu waits.
constexpr MenuLine kFixedLines[] = {
    {1, 1, 4, "Wilkommen!"},
    {3, 1, 4, "Willst du..."},
    {9, 5, 14, "(2)    dir die Highscore ansehen?"},
    {11, 5, 11, "(3)    das Spiel verlassen?"},
};

void PrintLine(ScreenFacility& screen, const MenuLine& line) {
  screen.SetTextColour(line.colour);
  screen.SetTextPosition(line.row, line.column);
  screen.PrintText(line.text);
}

}  // namespace

void ShowMenu(ScreenFacility& screen, GameState& state) {
  screen.ClearScreen();
  for (const MenuLine& line : kFixedLines) PrintLine(screen, line);
  for (;;) {
    // The loop has no wait of its own; the facility gives each pass its length.
    screen.PaceKeyLoop();
    const std::string key = screen.ReadKey();
    if (key == "1") {
      AskSlowness(screen, state);
      return;
    }
    // "2" offers a highscore that does not exist: it falls through like any other key.
    if (key == "3") screen.EndProgram();
    const float colour = std::floor(screen.NextRandom() * 200) + 1;
    PrintLine(screen, {8, 5, colour, "(1)    Spielen?"});
  }
}

}  // namespace flonk
