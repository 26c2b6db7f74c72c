#include "host/picture_scaler.h"

#include <algorithm>
#include <cstring>

namespace flonk {

namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

// `a` and `b` mixed with `w` out of 256 of `b`, each channel rounded; red and blue share one
// multiplication, as neither can carry into the other.
std::uint32_t Blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  const std::uint32_t v = 256 - w;
  const std::uint32_t redBlue = ((a & 0xFF00FFu) * v + (b & 0xFF00FFu) * w + 0x800080u) >> 8;
  const std::uint32_t green = ((a & 0xFF00u) * v + (b & 0xFF00u) * w + 0x8000u) >> 8;
  return kBlack | (redBlue & 0xFF00FFu) | (green & 0xFF00u);
}

void Fill(std::uint32_t* line, int from, int to) {
  if (from < to) std::fill(line + from, line + to, kBlack);
}

std::uint32_t* Row(std::uint32_t* pixels, std::ptrdiff_t pitch, int y) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels) + y * pitch);
}

// Each colour opaque, green in the second byte, red and blue where the layout puts them.
Colours PackedColours(const Palette& palette, int redShift, int blueShift) {
  Colours colours{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    colours[i] = kBlack | std::uint32_t{palette[i].r} << redShift |
                 std::uint32_t{palette[i].g} << 8 | std::uint32_t{palette[i].b} << blueShift;
  }
  return colours;
}

}  // namespace

Colours XrgbColours(const Palette& palette) {
  return PackedColours(palette, 16, 0);
}

Colours RgbaByteColours(const Palette& palette) {
  return PackedColours(palette, 0, 16);
}

// The intermediate image of `frameLength * scale` pixels, each a copy of its frame pixel, is
// sampled at the centre of every picture pixel; where a sample falls between two intermediate
// pixels, their colours mix by the distance, in 1/256ths, and the edges are held.
std::vector<PictureScaler::Tap> PictureScaler::Taps(int frameLength, int scale, int pictureLength) {
  std::vector<Tap> taps(static_cast<std::size_t>(std::max(pictureLength, 0)));
  const std::int64_t intermediate = std::int64_t{frameLength} * scale;
  for (int p = 0; p < pictureLength; ++p) {
    // The centre of picture pixel p in the intermediate image, less half a pixel, in 1/256ths.
    const std::int64_t centre =
        ((2 * p + 1) * intermediate * 128 + pictureLength / 2) / pictureLength - 128;
    Tap& tap = taps[p];
    if (centre <= 0) continue;
    const std::int64_t first = centre >> 8;
    const std::int64_t second = std::min(first + 1, intermediate - 1);
    tap.a = static_cast<std::uint16_t>(first / scale);
    tap.b = static_cast<std::uint16_t>(second / scale);
    tap.w = tap.a == tap.b ? 0 : static_cast<std::uint16_t>(centre & 255);
  }
  return taps;
}

PictureScaler::PictureScaler(Size output, const DisplayPlan& plan)
    : output_(output),
      plan_(plan),
      columns_(Taps(kScreenWidth, plan.scaleX, plan.picture.width)),
      rows_(Taps(kScreenHeight, plan.scaleY, plan.picture.height)) {
  for (auto& line : lines_) line.resize(columns_.size());
}

Rect PictureScaler::OutputArea(const Rect& frameArea) const {
  // The taps only grow along each axis, so the pixels that read a span of the frame are one
  // span of the picture.
  const auto span = [](const std::vector<Tap>& taps, int from, int to) {
    const auto begin =
        std::partition_point(taps.begin(), taps.end(), [from](const Tap& t) { return t.b < from; });
    const auto end =
        std::partition_point(begin, taps.end(), [to](const Tap& t) { return t.a < to; });
    return std::pair<int, int>(static_cast<int>(begin - taps.begin()),
                               static_cast<int>(end - begin));
  };
  if (frameArea.width <= 0 || frameArea.height <= 0) return {};
  const auto [x, width] = span(columns_, frameArea.x, frameArea.x + frameArea.width);
  const auto [y, height] = span(rows_, frameArea.y, frameArea.y + frameArea.height);
  if (width == 0 || height == 0) return {};
  return {plan_.picture.x + x, plan_.picture.y + y, width, height};
}

void PictureScaler::ScaleRow(const std::uint8_t* row, const Colours& colours, int first, int last,
                             std::uint32_t* line) const {
  for (int p = first; p < last; ++p) {
    const Tap& t = columns_[p];
    const std::uint32_t a = colours[row[t.a]];
    line[p] = t.w == 0 ? a : Blend(a, colours[row[t.b]], t.w);
  }
}

void PictureScaler::Render(const Pixels& frame, const Colours& colours, const Rect& area,
                           std::uint32_t* pixels, std::ptrdiff_t pitch) {
  const int x0 = std::max(area.x, 0);
  const int y0 = std::max(area.y, 0);
  const int x1 = std::min(area.x + area.width, output_.width);
  const int y1 = std::min(area.y + area.height, output_.height);
  if (x0 >= x1 || y0 >= y1) return;
  const Rect& picture = plan_.picture;
  // The columns of the picture inside the area, in picture pixels.
  const int first = std::clamp(x0 - picture.x, 0, picture.width);
  const int last = std::clamp(x1 - picture.x, 0, picture.width);
  lineRow_[0] = lineRow_[1] = -1;
  // The scaled frame row `frameRow`, scaled again only when neither slot holds it; the slot
  // replaced is the one not holding `keep`.
  const auto line = [&](int frameRow, int keep) -> const std::uint32_t* {
    for (int slot = 0; slot < 2; ++slot) {
      if (lineRow_[slot] == frameRow) return lines_[slot].data();
    }
    const int slot = lineRow_[0] == keep ? 1 : 0;
    lineRow_[slot] = frameRow;
    ScaleRow(frame.data() + frameRow * kScreenWidth, colours, first, last, lines_[slot].data());
    return lines_[slot].data();
  };

  for (int y = y0; y < y1; ++y) {
    std::uint32_t* out = Row(pixels, pitch, y);
    const int py = y - picture.y;
    if (py < 0 || py >= picture.height || first >= last) {
      Fill(out, x0, x1);
      continue;
    }
    Fill(out, x0, picture.x + first);
    Fill(out, picture.x + last, x1);
    const Tap& t = rows_[py];
    const std::uint32_t* a = line(t.a, t.b);
    std::uint32_t* target = out + picture.x;
    if (t.w == 0) {
      std::memcpy(target + first, a + first, sizeof(std::uint32_t) * (last - first));
      continue;
    }
    const std::uint32_t* b = line(t.b, t.a);
    for (int p = first; p < last; ++p) target[p] = Blend(a[p], b[p], t.w);
  }
}

std::vector<std::uint32_t> ScalePicture(const Pixels& frame, const Palette& palette, Size output,
                                        Aspect aspect) {
  const Size size{std::max(output.width, 0), std::max(output.height, 0)};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width) * size.height);
  if (pixels.empty()) return pixels;
  PictureScaler scaler(size, PlanDisplay(size, aspect));
  scaler.Render(frame, XrgbColours(palette), {0, 0, size.width, size.height}, pixels.data(),
                static_cast<std::ptrdiff_t>(sizeof(std::uint32_t)) * size.width);
  return pixels;
}

}  // namespace flonk
