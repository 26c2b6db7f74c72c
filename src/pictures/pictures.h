#pragma once
// The sprite images built once at start-up and drawn for the rest of the run.
#include <array>

#include "screen/sprite_image.h"

namespace flonk {

struct Pictures {
  Pictures() {
    for (auto& piece : PieceImages) piece = SpriteImage::ForSize(8, 8);
    CreatureFrames[1] = CreatureFrames[2] = SpriteImage::ForSize(12, 12);
    for (std::size_t k = 1; k < LetterImages.size(); ++k)
      LetterImages[k] = SpriteImage::ForSize(8, 8);
  }

  // 0 the marker, 1 the circle; 8x8.
  std::array<SpriteImage, 2> PieceImages;
  // 1 mouth closed, 2 mouth open; 12x12. Entry 0 stays empty so that indexes are frame numbers.
  std::array<SpriteImage, 3> CreatureFrames;
  // 1-15, the characters of the title; 8x8. Entry 0 stays empty.
  std::array<SpriteImage, 16> LetterImages;
};

}  // namespace flonk
