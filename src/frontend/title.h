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

}  // namespace flonk
