#include "pictures/load_pictures.h"

#include <string>

#include "pictures/table_reader.h"
#include "screen/integer16.h"

namespace flonk {

namespace {

// A table item as the colour of one pixel.
float NextColour(TableReader& tables) {
  return ToInteger16(tables.ReadNumber());
}

}  // namespace

void LoadPictures(ScreenFacility& screen, Pictures& pictures) {
  TableReader tables(screen);

  // Marker, then circle: a table line is a pixel column.
  for (SpriteImage& piece : pictures.PieceImages) {
    for (float x = 0; x <= 7; ++x) {
      for (float y = 0; y <= 7; ++y) screen.PlotPixel(x, y, NextColour(tables));
    }
    screen.CaptureImage(0, 0, 7, 7, piece);
    // After the marker the reader already stands at 2022, so this changes nothing; after the
    // circle it goes back to the circle's first line, which the restore to 2030 below undoes.
    tables.RestoreToLine(2022);
  }

  // The creature's two frames, one plotted over the other: a table line is a pixel row. The
  // capture keeps 12x12, so the two empty columns on the right come along and the bottom two
  // rows stay behind.
  tables.RestoreToLine(2030);
  for (std::size_t frame = 1; frame <= 2; ++frame) {
    for (float y = 0; y <= 13; ++y) {
      for (float x = 0; x <= 9; ++x) screen.PlotPixel(x, y, NextColour(tables));
    }
    screen.CaptureImage(0, 0, 11, 11, pictures.CreatureFrames[frame]);
  }

  // The title's letters, printed one at a time into the top-left text cell.
  tables.RestoreToLine(2058);
  for (std::size_t k = 1; k <= 15; ++k) {
    const std::string character = tables.ReadString();
    const std::int16_t colour = tables.ReadInteger();
    screen.SetTextColour(colour);
    screen.SetTextPosition(1, 1);
    screen.PrintText(character, LineEnd::Yes);
    screen.CaptureImage(0, 0, 7, 7, pictures.LetterImages[k]);
  }
}

}  // namespace flonk
