#pragma once
// The README's animation keeps to the palette, so it is enlarged with the nearest pixel alone,
// in colour numbers. The game never needs this: its window is scaled by picture_scaler.h.
#include <cstdint>
#include <vector>

#include "screen/frame.h"

namespace flonk {

// The frame at `width` x `height` with the nearest pixel, still in colour numbers: whole
// multiples give every pixel the same size, other sizes rows and columns a pixel apart.
std::vector<std::uint8_t> ScaleNearest(const Pixels& frame, int width, int height);

}  // namespace flonk
