#include "game/circle.h"

#include <cmath>
#include <cstdint>

#include "game/erase_square.h"
#include "game/moves.h"

namespace flonk {

namespace {

void Step(ScreenFacility& screen, GameState& state, const Move& move) {
  // CircleY is a 16-bit whole number and is tested and moved as one; CircleX is a float. On
  // the lattice the sums stay within -9 to 200, so the two types agree and neither wraps. The
  // bounds are the screen's, not the grid's: from 189 a move down reaches 200 and is refused,
  // as a move left or up from 2 reaches -9, so the circle never leaves the grid's cells.
  const bool allowed = move.vertical ? MayMove(state.CircleY, move) : MayMove(state.CircleX, move);
  if (!allowed) return;
  EraseSquare(screen, state.CircleX, state.CircleY);
  if (move.vertical) {
    state.CircleY = static_cast<std::int16_t>(state.CircleY + move.change);
  } else {
    state.CircleX += static_cast<float>(move.change);
  }
}

}  // namespace

void MoveCircle(ScreenFacility& screen, GameState& state) {
  // A level with a fraction is never reached by the whole-numbered count: no turn at all.
  if (state.StepCount == state.Slowness) {
    state.Direction = std::floor(screen.NextRandom() * 4);
    // A blocked direction loses the turn; no other is tried.
    Step(screen, state, kMoves[static_cast<std::size_t>(state.Direction)]);
    state.StepCount = 0;
  }
  if (state.Slowness != 0) state.StepCount += 1;
}

}  // namespace flonk
