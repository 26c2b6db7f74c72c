#pragma once
// The pictures of the game as numbered text lines of comma-separated items, held in the
// program: marker, circle, two creature frames and the characters of the title.
#include <cstdint>
#include <span>
#include <string_view>

namespace flonk {

struct TableLine {
  std::uint16_t number;
  std::string_view text;  // code page 437
};

// Lines 2014-2062 in ascending order of their numbers.
std::span<const TableLine> PictureTables();

}  // namespace flonk
