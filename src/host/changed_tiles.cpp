/*
 * Compares each new frame with a stored copy, tile by tile, and keeps the differences as bits
 * until they are asked for as rectangles. Take and MarkAll only add bits; TakeRects turns them
 * into rectangles and clears them, so a tile that changes back in between is still drawn.
 */
#include "host/changed_tiles.h"

#include <cstring>

namespace flonk {

namespace {

constexpr std::uint64_t kWholeTileRow = (std::uint64_t{1} << kTileColumns) - 1;

}  // namespace

void ChangedTiles::Take(const Pixels& frame) {
  for (int y = 0; y < kScreenHeight; ++y) {
    // A tile's row of pixels at a time: the browser's memcmp goes byte by byte.
    const std::size_t row = static_cast<std::size_t>(y) * kScreenWidth;
    TileRow tiles = 0;
    for (int column = 0; column < kTileColumns; ++column) {
      const std::size_t at = row + static_cast<std::size_t>(column * kTile);
      std::uint64_t now = 0;
      std::uint64_t before = 0;
      std::memcpy(&now, &frame[at], kTile);
      std::memcpy(&before, &frame_[at], kTile);
      if (now != before) tiles |= TileRow{1} << column;
    }
    if (tiles == 0) continue;
    std::memcpy(&frame_[row], &frame[row], kScreenWidth);
    // Or-ed in, since eight pixel rows share one entry and marks from earlier frames must survive:
    // y 16 to 23 all land in entry 2.
    changed_[static_cast<std::size_t>(y / kTile)] |= tiles;
  }
}

void ChangedTiles::MarkAll() {
  changed_.fill(kWholeTileRow);
}

std::vector<Rect> ChangedTiles::TakeRects() {
  std::vector<Rect> rects;
  for (int tileRow = 0; tileRow < kTileRows; ++tileRow) {
    const TileRow row = changed_[static_cast<std::size_t>(tileRow)];
    const int y = tileRow * kTile;
    for (int column = 0; column < kTileColumns;) {
      if (!(row >> column & 1)) {
        ++column;
        continue;
      }
      const int start = column;
      while (column < kTileColumns && (row >> column & 1)) ++column;
      const Rect run{start * kTile, y, (column - start) * kTile, kTile};
      Rect* grown = nullptr;
      // Only a rectangle with the same columns that ends exactly at y can grow: columns 3-4 set in
      // tile rows 2 and 3 give {24, 16, 16, 8}, then height 16.
      for (Rect& above : rects) {
        if (above.x == run.x && above.width == run.width && above.y + above.height == y) {
          grown = &above;
        }
      }
      if (grown) {
        grown->height += kTile;
      } else {
        rects.push_back(run);
      }
    }
  }
  changed_ = {};
  return rects;
}

}  // namespace flonk
