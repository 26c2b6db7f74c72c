#pragma once
// The picture the game owns: 320x200 colour numbers shown through the fixed VGA palette.
#include <array>
#include <cstdint>

namespace flonk {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;

using Pixels = std::array<std::uint8_t, kScreenWidth * kScreenHeight>;

struct Rgb {
  std::uint8_t r, g, b;
};
using Palette = std::array<Rgb, 256>;

// The VGA BIOS default palette of the 256-colour mode, widened to 8 bits a channel.
const Palette& VgaPalette();

}  // namespace flonk
