#pragma once
// What of the picture a host draws again: the tiles of 8x8 pixels that changed since it last
// drew, gathered into a few rectangles. The window and the page both draw through it.
#include <array>
#include <cstdint>
#include <vector>

#include "host/display_plan.h"
#include "screen/frame.h"

namespace flonk {

constexpr int kTile = 8;
constexpr int kTileColumns = kScreenWidth / kTile;
constexpr int kTileRows = kScreenHeight / kTile;

class ChangedTiles {
 public:
  // Everything is to be drawn at the start.
  ChangedTiles() { MarkAll(); }

  // `frame` is the newest: the tiles in which it differs from the one taken before are noted,
  // and kept until TakeRects, however many frames come between.
  void Take(const Pixels& frame);
  // All of the picture is to be drawn again, changed or not.
  void MarkAll();
  // The newest frame taken.
  const Pixels& Frame() const { return frame_; }

  // The tiles noted since the last call, gathered into rectangles, which are then forgotten.
  // Tiles side by side make one rectangle, which grows downwards while the row of tiles below
  // has the same run: a few small rectangles where the pieces or the letters moved, not rows
  // across the whole picture. In pixels, top to bottom, left to right.
  std::vector<Rect> TakeRects();

 private:
  // One bit for each tile of a row of tiles, the leftmost in bit 0.
  using TileRow = std::uint64_t;

  Pixels frame_{};
  std::array<TileRow, kTileRows> changed_{};
};

}  // namespace flonk
