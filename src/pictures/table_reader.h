#pragma once
// Walks the items of the picture tables in order, one item per read, running on across line
// ends. A malformed item or a read past the last one is a fatal error of the program.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "pictures/picture_tables.h"
#include "screen/facility.h"

namespace flonk {

class TableReader {
 public:
  // Reads `lines` (ascending line numbers), the program's own tables unless told otherwise.
  explicit TableReader(ScreenFacility& screen, std::span<const TableLine> lines = PictureTables());

  // To the first item of the first line numbered `number` or higher; past the last item if
  // there is none.
  void RestoreToLine(std::uint16_t number);

  // A number: an optional sign, decimal digits, an optional decimal point and more digits.
  // An item without one (an empty item) reads as 0.
  float ReadNumber();
  // A number taken to a whole 16-bit value as every whole number of the program is: nearest,
  // halves to even, and only the low 16 bits kept (40000 reads as -25536).
  std::int16_t ReadInteger();
  // Text between double quotes, blanks included, or else the item up to the next comma without
  // its trailing blanks.
  std::string ReadString();

 private:
  struct Position {
    std::size_t line = 0;  // index into lines_; lines_.size() once past the last item
    std::size_t column = 0;
  };

  // The rest of the line from the start of the next item; fails past the last item.
  std::string_view StartItem();
  // Moves past an item of `length` characters and its comma, or on to the next line.
  void FinishItem(std::size_t length);
  void SkipBlanks();
  float NumberValue(std::string_view text);

  ScreenFacility& screen_;
  std::span<const TableLine> lines_;
  // Nothing read and nothing restored yet means the first item of the first line, so a fresh
  // reader simply starts there.
  Position at_;
};

}  // namespace flonk
