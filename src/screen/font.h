#pragma once
// The 8x8 glyphs of the 256 characters of code page 437, a byte per pixel row, the leftmost
// pixel in the top bit. Made from a VGA console font by tools/psf_to_table.
#include <array>
#include <cstdint>

namespace flonk {

using Glyph = std::array<std::uint8_t, 8>;
const std::array<Glyph, 256>& Font();

}  // namespace flonk
