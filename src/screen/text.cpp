// Text on the graphics screen: 40 x 25 cells of 8 x 8 pixels, drawn with the VGA font.
#include <algorithm>
#include <cstring>

#include "screen/error_messages.h"
#include "screen/facility.h"
#include "screen/font.h"
#include "screen/integer16.h"
#include "screen/number_text.h"
#include "screen/raster.h"

namespace flonk {

namespace {

constexpr int kColumns = 40;
constexpr int kRows = 25;
constexpr int kLastWindowRow = 24;  // a line end here scrolls rows 1-24; row 25 stays
constexpr int kCell = 8;
constexpr std::uint8_t kCarriageReturn = 13;

}  // namespace

void ScreenFacility::SetTextColour(float colour) {
  const int value = ToInteger16(colour);
  if (value < 0 || value > 255) FatalError(kIllegalFunctionCall);
  textColour_ = value;
}

void ScreenFacility::SetTextPosition(float row) {
  SetTextPosition(row, static_cast<float>(std::min(cursor_.column, kColumns)));
}

void ScreenFacility::SetTextPosition(float row, float column) {
  const int r = ToInteger16(row), c = ToInteger16(column);
  if (r < 1 || r > kRows || c < 1 || c > kColumns) FatalError(kIllegalFunctionCall);
  cursor_ = {r, c};
}

void ScreenFacility::PrintText(std::string_view cp437, LineEnd end) {
  for (const char code : cp437) {
    const auto byte = static_cast<std::uint8_t>(code);
    if (byte == kCarriageReturn) {
      NewLine();
    } else {
      PutCharacter(byte);
    }
  }
  if (end == LineEnd::Yes) NewLine();
  Changed();
}

void ScreenFacility::PrintNumber(float value) {
  PrintText(NumberText(value) + " ", LineEnd::No);
}

void ScreenFacility::PutCharacter(std::uint8_t code) {
  // The cursor rests past column 40 after the last cell of a row; the next character wraps.
  if (cursor_.column > kColumns) NewLine();
  const Glyph& glyph = Font()[code];
  const int left = kCell * (cursor_.column - 1), top = kCell * (cursor_.row - 1);
  const auto colour = static_cast<std::uint8_t>(textColour_);
  for (int y = 0; y < kCell; ++y) {
    const unsigned bits = glyph[static_cast<std::size_t>(y)];
    for (int x = 0; x < kCell; ++x) {
      pixels_[PixelIndex(left + x, top + y)] = ((bits << x) & 0x80) != 0 ? colour : 0;
    }
  }
  ++cursor_.column;
}

void ScreenFacility::NewLine() {
  if (cursor_.row >= kLastWindowRow) {
    ScrollTextWindow();
    cursor_ = {kLastWindowRow, 1};
  } else {
    cursor_ = {cursor_.row + 1, 1};
  }
}

void ScreenFacility::ScrollTextWindow() {
  // Pixel rows 8-191 move up by one text row, whatever they show; row 25 is left alone.
  const std::size_t windowEnd = PixelIndex(0, kCell * kLastWindowRow);
  const std::size_t oneRow = PixelIndex(0, kCell);
  std::memmove(pixels_.data(), pixels_.data() + oneRow, windowEnd - oneRow);
  std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(windowEnd - oneRow),
            pixels_.begin() + static_cast<std::ptrdiff_t>(windowEnd), std::uint8_t{0});
}

}  // namespace flonk
