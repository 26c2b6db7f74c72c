#pragma once
#include <array>

#include "pictures/pictures.h"
#include "screen/facility.h"

namespace flonk {

// Where the title's letters stand and go, indexed 1-15 as the letters are.
struct TitleLetters {
  std::array<float, 16> LetterX{};
  std::array<float, 16> LetterY{};
  std::array<float, 16> LetterDir{};
};

// The framed title whose letters wander; seeds the random numbers; returns on Esc.
void ShowTitle(ScreenFacility& screen, const Pictures& pictures, TitleLetters& letters);

// Moves a letter one pixel in direction 1-8 (1 up, then clockwise to 8 up-left) if it stays
// within x 1-192, y 1-92 of the window; otherwise leaves it and returns false.
bool MoveLetter(float& x, float& y, float dir);

// A random direction 1-8.
float NewDirection(ScreenFacility& screen);

// One letter's part of a step: erase its square, move it or, if blocked, give it a new
// direction for the next step, and put it where it now stands.
void StepLetter(ScreenFacility& screen, const SpriteImage& image, float& x, float& y, float& dir);

}  // namespace flonk
