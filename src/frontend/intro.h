#pragma once
#include <cstddef>

#include "pictures/pictures.h"
#include "screen/facility.h"

namespace flonk {

// StripBuffer: 1,501 words of 16 bits, room for the widest strip, 221 x 13 pixels.
inline constexpr std::size_t kStripBufferBytes = 1501 * 2;

// The banner, its ripples and the creature. Returns on Esc; watched to its end, ends the program.
void ShowIntro(ScreenFacility& screen, const Pictures& pictures);

// One step of each ripple: a strip of the banner is captured into `strip` and put back one
// pixel off, towards lower coordinates while the counter is 0-6 and higher while it is 7-12.
// The step advances the counter, which runs 0-12 and starts again.
void RippleColumn(ScreenFacility& screen, SpriteImage& strip, float column, float& counter);
void RippleRow(ScreenFacility& screen, SpriteImage& strip, float row, float& counter);

}  // namespace flonk
