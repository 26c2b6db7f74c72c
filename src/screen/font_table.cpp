/*
 * Hands every caller a reference to the same static, read-only glyph table.
 */
#include "screen/font.h"

namespace flonk {

const std::array<Glyph, 256>& Font() {
  static const std::array<Glyph, 256> glyphs{};
  return glyphs;
}

}  // namespace flonk
