#pragma once
// What of the picture the page draws again: the tiles of 8x8 pixels that changed, gathered
// into rectangles. Apart from the host and without Emscripten, so that its tests run natively.
#include <array>
#include <cstdint>
#include <vector>

#include "host/display_rect.h"
#include "screen/frame.h"

namespace flonk {

constexpr int kTile = 8;
constexpr int kTileColumns = kScreenWidth / kTile;
constexpr int kTileRows = kScreenHeight / kTile;

// One bit for each tile of a row of tiles, the leftmost in bit 0.
using TileRow = std::uint64_t;
constexpr TileRow kWholeTileRow = (TileRow{1} << kTileColumns) - 1;
using ChangedTiles = std::array<TileRow, kTileRows>;

// The tiles in which pixel row `y` of `now` differs from `before`, in its row of tiles.
TileRow ChangedTilesOfRow(const Pixels& now, const Pixels& before, int y);

// Tiles side by side make one rectangle, which grows downwards while the row of tiles below
// has the same run: a few small rectangles where the pieces or the letters moved, not rows
// across the whole picture. In pixels, top to bottom, left to right.
std::vector<Rect> TileRects(const ChangedTiles& tiles);

}  // namespace flonk
