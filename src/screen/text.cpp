// Text on the graphics screen, drawn with the VGA font into the cells of the text grid.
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

constexpr std::uint8_t kCarriageReturn = 13;

}  // namespace

void ScreenFacility::SetTextColour(float colour) {
  const int value = ToInteger16(colour);
  if (value < 0 || value > 255) FatalError(kIllegalFunctionCall);
  textColour_ = value;
}

void ScreenFacility::SetTextPosition(float row) {
  SetTextPosition(row, static_cast<float>(std::min(cursor_.column, kTextColumns)));
}

void ScreenFacility::SetTextPosition(float row, float column) {
  const int r = ToInteger16(row), c = ToInteger16(column);
  if (r < 1 || r > kTextRows || c < 1 || c > kTextColumns) FatalError(kIllegalFunctionCall);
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
  if (cursor_.column > kTextColumns) NewLine();
  const Glyph& glyph = Font()[code];
  const int left = kTextCell * (cursor_.column - 1), top = kTextCell * (cursor_.row - 1);
  const auto colour = static_cast<std::uint8_t>(textColour_);
  for (int y = 0; y < kTextCell; ++y) {
    const unsigned bits = glyph[static_cast<std::size_t>(y)];
    for (int x = 0; x < kTextCell; ++x) {
      pixels_[PixelIndex(left + x, top + y)] = ((bits << x) & 0x80) != 0 ? colour : 0;
    }
  }
  ++cursor_.column;
}

void ScreenFacility::NewLine() {
  if (cursor_.row >= kTextWindowRows) {
    ScrollTextWindow();
    cursor_ = {kTextWindowRows, 1};
  } else {
    cursor_ = {cursor_.row + 1, 1};
  }
}

void ScreenFacility::ScrollTextWindow() {
  // Pixel rows 8-191 move up by one text row, whatever they show; row 25 is left alone.
  const std::size_t windowEnd = PixelIndex(0, kTextCell * kTextWindowRows);
  const std::size_t oneRow = PixelIndex(0, kTextCell);
  std::memmove(pixels_.data(), pixels_.data() + oneRow, windowEnd - oneRow);
  std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(windowEnd - oneRow),
            pixels_.begin() + static_cast<std::ptrdiff_t>(windowEnd), std::uint8_t{0});
}

}  // namespace flonk
