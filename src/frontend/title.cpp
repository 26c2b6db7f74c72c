#include "frontend/title.h"

#include <cmath>
#include <cstddef>
#include <string_view>

#include "game/erase_square.h"
#include "game/tick_wait.h"

namespace flonk {

namespace {

constexpr std::string_view kDateLine = "March 2001";
constexpr std::string_view kVersionLine = "Ver. 0.9";
constexpr std::string_view kPressEsc = "Press (Esc) to continue";

constexpr float kStepsPerCycle = 20;
// The upper bounds keep an 8x8 image and its 9x9 erase square inside the 201x101 window.
constexpr float kRightLimit = 193;
constexpr float kBottomLimit = 93;

struct Move {
  float dx, dy;
};
// Indexed by direction; entry 0 is never used.
constexpr Move kMoves[9] = {{0, 0}, {0, -1}, {1, -1}, {1, 0},  {1, 1},
                            {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// A move is tested only on the coordinates it changes.
bool Allowed(float position, float delta, float limit) {
  if (delta < 0) return position + delta > 0;
  if (delta > 0) return position + delta < limit;
  return true;
}

bool IsBlank(std::size_t n) {
  return n == 6 || n == 10;
}

float StartX(std::size_t n) {
  return 36 + 8 * static_cast<float>(n);
}
constexpr float kStartY = 46;

}  // namespace

bool MoveLetter(float& x, float& y, float dir) {
  const Move move = kMoves[static_cast<std::size_t>(dir)];
  // Both tests come before either change, so a blocked diagonal does not slide along the edge.
  if (!Allowed(x, move.dx, kRightLimit) || !Allowed(y, move.dy, kBottomLimit)) return false;
  x = x + move.dx;
  y = y + move.dy;
  return true;
}

float NewDirection(ScreenFacility& screen) {
  return std::floor(screen.NextRandom() * 8) + 1;
}

void StepLetter(ScreenFacility& screen, const SpriteImage& image, float& x, float& y, float& dir) {
  EraseSquare(screen, x, y);
  if (!MoveLetter(x, y, dir)) dir = NewDirection(screen);
  screen.PutImage(x, y, image, PutAction::Copy);
}

void ShowTitle(ScreenFacility& screen, const Pictures& pictures, TitleLetters& letters) {
  screen.ClearScreen();
  screen.SetViewport(60, 50, 260, 150, 3);
  for (std::size_t n = 1; n <= 15; ++n) {
    screen.PutImage(StartX(n), kStartY, pictures.LetterImages[n], PutAction::Xor);
  }
  screen.SetTextColour(10);
  screen.SetTextPosition(21, 16);
  screen.PrintText(kDateLine, LineEnd::Yes);
  screen.SetTextPosition(22, 17);
  screen.PrintText(kVersionLine, LineEnd::Yes);
  // The key that ends this wait stays queued and is read after the first cycle.
  screen.WaitForKeyPress();
  screen.SetTextColour(11);
  screen.SetTextPosition(23, 10);
  screen.PrintText(kPressEsc, LineEnd::Yes);

  for (std::size_t n = 1; n <= 15; ++n) {
    if (IsBlank(n)) continue;
    letters.LetterX[n] = StartX(n);
    letters.LetterY[n] = kStartY;
  }
  screen.SeedRandom(static_cast<double>(screen.ReadClock()));

  for (;;) {
    for (float s = 1; s <= kStepsPerCycle; s = s + 1) {
      if (s == 1) {
        for (std::size_t n = 1; n <= 15; ++n) letters.LetterDir[n] = NewDirection(screen);
      }
      for (std::size_t n = 1; n <= 15; ++n) {
        if (IsBlank(n)) continue;
        StepLetter(screen, pictures.LetterImages[n], letters.LetterX[n], letters.LetterY[n],
                   letters.LetterDir[n]);
      }
      TickWait(screen);
    }
    if (EscPressed(screen)) break;
  }
  screen.ResetViewport();
}

}  // namespace flonk
