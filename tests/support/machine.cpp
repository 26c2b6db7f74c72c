/*
 * Turns pixels into something a test can compare and print. ScreenShows and ImageShows wrap their
 * pixel source in a function of x and y and hand it to Compare, which checks it against a picture
 * drawn in characters. The text helpers work on cells of 8x8 pixels with rows and columns counted
 * from 1, and TextRow recognises characters by matching them with the font.
 */
#include "machine.h"

#include <functional>
#include <sstream>

#include "screen/font.h"

namespace flonk {

SpriteImage SolidSquare(int colour) {
  SpriteImage image = SpriteImage::ForSize(8, 8);
  image.SetSize(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) image.SetPixel(x, y, static_cast<std::uint8_t>(colour));
  }
  return image;
}

const Legend& StandardLegend() {
  // Built on the first call and kept until the program ends, so the reference can serve as a
  // default argument.
  static const Legend legend{{'.', 0},  {'B', 1},  {'C', 3},  {'R', 4}, {'L', 9},
                             {'G', 10}, {'A', 11}, {'Y', 14}, {'W', 15}};
  return legend;
}

namespace {

char Symbol(int colour, const Legend& legend) {
  for (const auto& [symbol, value] : legend) {
    // '?' is passed over because it is the wildcard. When several symbols share a colour, the
    // first in character order is printed, and '#' stands for a colour the legend lacks.
    if (value == colour && symbol != '?') return symbol;
  }
  return '#';
}

testing::AssertionResult Compare(const std::function<int(int, int)>& colourAt, int width,
                                 int height, std::initializer_list<std::string_view> rows,
                                 const Legend& legend) {
  std::ostringstream seen;
  bool same = true;
  int y = 0;
  for (const std::string_view row : rows) {
    for (int x = 0; x < static_cast<int>(row.size()); ++x) {
      // Tested before the pixel is fetched, since PixelAt does not check x: a column past the
      // right edge would read from the next pixel row.
      if (x >= width || y >= height) return testing::AssertionFailure() << "picture too large";
      const int colour = colourAt(x, y);
      const auto wanted = legend.find(row[static_cast<std::size_t>(x)]);
      if (wanted == legend.end() && row[static_cast<std::size_t>(x)] != '?') {
        return testing::AssertionFailure()
               << "no colour for '" << row[static_cast<std::size_t>(x)] << "'";
      }
      // The '?' test has to come first, as `wanted` may be the end iterator for it. A mismatch
      // does not end the loop, so the failure shows the complete picture.
      if (row[static_cast<std::size_t>(x)] != '?' && wanted->second != colour) same = false;
      seen << Symbol(colour, legend);
    }
    seen << '\n';
    ++y;
  }
  if (same) return testing::AssertionSuccess();
  std::ostringstream wanted;
  for (const std::string_view row : rows) wanted << row << '\n';
  return testing::AssertionFailure() << "expected\n"
                                     << wanted.str() << "but the pixels are\n"
                                     << seen.str();
}

}  // namespace

testing::AssertionResult ScreenShows(const Pixels& pixels, int x, int y,
                                     std::initializer_list<std::string_view> rows,
                                     const Legend& legend) {
  // The limits are what remains right of and below the corner: from x 300, a picture may be 20
  // wide.
  return Compare([&](int dx, int dy) { return PixelAt(pixels, x + dx, y + dy); }, kScreenWidth - x,
                 kScreenHeight - y, rows, legend);
}

testing::AssertionResult ImageShows(const SpriteImage& image,
                                    std::initializer_list<std::string_view> rows,
                                    const Legend& legend) {
  return Compare([&](int dx, int dy) { return image.Pixel(dx, dy); }, image.Width(), image.Height(),
                 rows, legend);
}

testing::AssertionResult AllColour(const Pixels& pixels, int x1, int y1, int x2, int y2,
                                   int colour) {
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) {
      if (PixelAt(pixels, x, y) != colour) {
        return testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is colour "
                                           << PixelAt(pixels, x, y) << ", not " << colour;
      }
    }
  }
  return testing::AssertionSuccess();
}

std::string TextRow(const Pixels& pixels, int row) {
  std::string text;
  for (int column = 1; column <= 40; ++column) {
    const int left = 8 * (column - 1), top = 8 * (row - 1);
    char found = '?';
    // The lowest matching code wins, so a dark cell reads as a blank, code 32. Bit 7 of a font
    // byte is the leftmost pixel, hence the shift by 7 - x.
    for (int code = 32; code < 256 && found == '?'; ++code) {
      bool match = true;
      for (int y = 0; y < 8 && match; ++y) {
        for (int x = 0; x < 8 && match; ++x) {
          const bool lit = PixelAt(pixels, left + x, top + y) != 0;
          match =
              lit ==
              (((Font()[static_cast<std::size_t>(code)][static_cast<std::size_t>(y)] >> (7 - x)) &
                1) != 0);
        }
      }
      if (match) found = static_cast<char>(code);
    }
    text += found;
  }
  return text;
}

std::string TextLine(std::string_view text, int column) {
  std::string row(40, ' ');
  // As many blanks go as characters come, so the row stays 40 long while the text fits: "ABC" at
  // column 38 follows 37 blanks.
  row.replace(static_cast<std::size_t>(column - 1), text.size(), text);
  return row;
}

std::set<int> RowColours(const Pixels& pixels, int row) {
  std::set<int> colours;
  for (int y = 8 * (row - 1); y < 8 * row; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      if (PixelAt(pixels, x, y) != 0) colours.insert(PixelAt(pixels, x, y));
    }
  }
  return colours;
}

void PressAt(VirtualHost& host, Micros at, BiosKey key) {
  host.At(at, {HostEvent::Kind::KeyDown});
  host.At(at, {HostEvent::Kind::Key, key});
}

}  // namespace flonk
