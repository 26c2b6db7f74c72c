#pragma once
// The one-cell moves that marker and circle share: the four directions, in the order of the
// circle's random directions (0 down, 1 right, 2 up, 3 left), and their bound tests.
#include <array>

#include "game/grid.h"
#include "screen/frame.h"

namespace flonk {

struct Move {
  bool vertical;  // along y rather than x
  int change;     // pixels added to the coordinate
  int extent;     // a move that increases the coordinate must stay below this
};

inline constexpr std::array<Move, 4> kMoves = {{
    {true, kCellPitch, kScreenHeight},
    {false, kCellPitch, kScreenWidth},
    {true, -kCellPitch, kScreenHeight},
    {false, -kCellPitch, kScreenWidth},
}};

// The bound test before a move, in the coordinate's own number type.
template <typename Number>
bool MayMove(Number position, const Move& move) {
  const auto moved = static_cast<Number>(position + static_cast<Number>(move.change));
  return move.change > 0 ? moved < static_cast<Number>(move.extent) : moved > 0;
}

}  // namespace flonk
