/*
 * Finds the tiles that differ between two frames, one pixel row per call, and turns a mask of such
 * tiles into rectangles to redraw. Both work from their arguments alone and keep nothing between
 * calls.
 */
#include "host/web/web_tiles.h"

#include <cstring>

namespace flonk {

TileRow ChangedTilesOfRow(const Pixels& now, const Pixels& before, int y) {
  // Eight pixels at a time: the browser's memcmp goes byte by byte.
  const std::size_t row = static_cast<std::size_t>(y) * kScreenWidth;
  TileRow tiles = 0;
  for (int column = 0; column < kTileColumns; ++column) {
    std::uint64_t a = 0;
    std::uint64_t b = 0;
    // Copying into integers avoids unaligned reads; byte order is irrelevant, since only equality
    // counts.
    std::memcpy(&a, &now[row + static_cast<std::size_t>(column * kTile)], 8);
    std::memcpy(&b, &before[row + static_cast<std::size_t>(column * kTile)], 8);
    if (a != b) tiles |= TileRow{1} << column;
  }
  return tiles;
}

std::vector<Rect> TileRects(const ChangedTiles& tiles) {
  std::vector<Rect> rects;
  for (int tileRow = 0; tileRow < kTileRows; ++tileRow) {
    const TileRow row = tiles[static_cast<std::size_t>(tileRow)];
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
      for (Rect& above : rects) {
        // The bottom edge must touch this row, so a gap starts a new rectangle. Columns 3-4 set in
        // tile rows 2 and 3 give {24, 16, 16, 8}, then height 16.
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
  return rects;
}

}  // namespace flonk
