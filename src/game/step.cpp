#include "game/step.h"

#include <iterator>

#include "game/circle.h"
#include "game/erase_square.h"
#include "game/grid.h"
#include "game/moves.h"
#include "game/tick_wait.h"
#include "game/victory.h"
#include "screen/bios_keys.h"

namespace flonk {

namespace {
// In the order of kMoves: down, right, up, left.
constexpr BiosKey kArrowKeys[] = {Key::Down, Key::Right, Key::Up, Key::Left};
static_assert(std::size(kArrowKeys) == kMoves.size());
}  // namespace

void NewGame(ScreenFacility& screen, GameState& state) {
  DrawGrid(screen);
  state.Seconds = 0;
  state.StepCount = 0;
  // Pieces stand at 2 + 11k, a free pixel between them and the cell's lines: the marker in the
  // top-left cell, the circle in column 19 of the bottom row, whence it cannot move down.
  state.MarkerX = 2;
  state.MarkerY = 2;
  state.CircleX = 211;
  state.CircleY = 189;
}

void DrawPieces(ScreenFacility& screen, GameState& state, const Pictures& pictures) {
  // Never copied: a piece put again over itself vanishes, so one that stands still blinks.
  screen.PutImage(state.MarkerX, state.MarkerY, pictures.PieceImages[0], PutAction::Xor);
  screen.PutImage(state.CircleX, state.CircleY, pictures.PieceImages[1], PutAction::Xor);
  state.StepClock = TickWait(screen);
}

bool GameStep(ScreenFacility& screen, GameState& state) {
  MoveMarker(screen, state);
  MoveCircle(screen, state);
  TickClock(screen, state);
  return PiecesMeet(state);
}

void MoveMarker(ScreenFacility& screen, GameState& state) {
  // Every other key, Esc included, is taken here and dropped.
  state.KeyText = screen.ReadKey();
  for (std::size_t k = 0; k < kMoves.size(); ++k) {
    if (state.KeyText != kArrowKeys[k].Text()) continue;
    const Move& move = kMoves[k];
    float& coordinate = move.vertical ? state.MarkerY : state.MarkerX;
    if (MayMove(coordinate, move)) {
      EraseSquare(screen, state.MarkerX, state.MarkerY);
      coordinate += static_cast<float>(move.change);
    }
    return;
  }
}

}  // namespace flonk
