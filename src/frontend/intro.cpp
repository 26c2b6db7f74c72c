#include "frontend/intro.h"

#include <cstddef>
#include <string_view>

#include "game/tick_wait.h"

namespace flonk {

namespace {

constexpr std::string_view kDashLine = "-----------------------";
constexpr std::string_view kMakerLine = "Mirvel Tanzu presents";

// Which way the strip goes in this step, -1 or +1; moves the counter on.
float RippleShift(float& counter) {
  if (counter > 6) {
    counter = counter + 1;
    if (counter == 13) counter = 0;
    return 1;
  }
  counter = counter + 1;
  return -1;
}

void PrintBannerLine(ScreenFacility& screen, float row, float column, float colour,
                     std::string_view text) {
  screen.SetTextPosition(row, column);
  screen.SetTextColour(colour);
  screen.PrintText(text, LineEnd::Yes);
}

}  // namespace

void RippleColumn(ScreenFacility& screen, SpriteImage& strip, float column, float& counter) {
  screen.CaptureImage(column, 50, column + 12, 98, strip);
  screen.PutImage(column, 50 + RippleShift(counter), strip, PutAction::Copy);
}

void RippleRow(ScreenFacility& screen, SpriteImage& strip, float row, float& counter) {
  screen.CaptureImage(40, row, 260, row + 12, strip);
  screen.PutImage(40 + RippleShift(counter), row, strip, PutAction::Copy);
}

void ShowIntro(ScreenFacility& screen, const Pictures& pictures) {
  SpriteImage stripBuffer(kStripBufferBytes);

  screen.ClearScreen();
  PrintBannerLine(screen, 10, 10, 15, kDashLine);
  PrintBannerLine(screen, 11, 11, 4, kMakerLine);
  PrintBannerLine(screen, 12, 10, 15, kDashLine);
  if (EscPressed(screen)) return;

  // The counter is not reset between the ripples: the second one starts where the first stopped.
  float counter = 0;
  for (float b = 50; b <= 260; b = b + 1) {
    RippleColumn(screen, stripBuffer, b, counter);
    TickWait(screen);
    if (EscPressed(screen)) return;
  }
  for (float a = 60; a <= 110; a = a + 1) {
    RippleRow(screen, stripBuffer, a, counter);
    TickWait(screen);
    if (EscPressed(screen)) return;
  }

  // The counter now numbers the creature's frames, 1 and 2 in turn, across all three passes.
  counter = 0;
  for (float p = 1; p <= 3; p = p + 1) {
    for (float x = 40; x <= 250; x = x + 1) {
      counter = counter + 1;
      if (counter == 3) counter = 1;
      const SpriteImage& frame = pictures.CreatureFrames[static_cast<std::size_t>(counter)];
      const float y = 60 + 8 * p;
      screen.PutImage(x, y, frame, PutAction::Copy);
      TickWait(screen);
      TickWait(screen);
      // Exclusive-or over its own copy blackens the rectangle: the creature eats the banner.
      screen.PutImage(x, y, frame, PutAction::Xor);
      if (EscPressed(screen)) return;
    }
  }
  screen.EndProgram();
}

}  // namespace flonk
