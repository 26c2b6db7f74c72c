#pragma once
// The 320x200 picture in 32-bit pixels of an output of any size, on the CPU, looking as a GPU
// draws it: whole multiples with the nearest pixel, then the fraction left over smoothed
// (bilinear, sampled at pixel centres), black bars around it. Any rectangle of the output can
// be drawn alone, so that only what changed needs drawing again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/display_plan.h"
#include "screen/frame.h"

namespace flonk {

// 0xFFRRGGBB of each colour number: XRGB8888 with the unused byte set, so ARGB8888 too.
using Colours = std::array<std::uint32_t, 256>;
Colours XrgbColours(const Palette& palette);
// The same, opaque, as the bytes R, G, B, A in a little-endian memory, as a browser's ImageData
// holds them.
Colours RgbaByteColours(const Palette& palette);

class PictureScaler {
 public:
  // How the picture fills an output of `output` pixels, placed and scaled as `plan` says.
  PictureScaler(Size output, const DisplayPlan& plan);

  Size Output() const { return output_; }

  // The output pixels whose colour depends on the frame's pixels in `frameArea`.
  Rect OutputArea(const Rect& frameArea) const;

  // Draws `area` of the output (clipped to it) into `pixels`, the output's first pixel, with
  // rows `pitch` bytes apart. Pixels outside `area` stay as they are.
  void Render(const Pixels& frame, const Colours& colours, const Rect& area, std::uint32_t* pixels,
              std::ptrdiff_t pitch);

 private:
  // Where one output pixel of one axis takes its colour: frame pixels `a` and `b`, `b` with
  // weight `w` out of 256.
  struct Tap {
    std::uint16_t a = 0;
    std::uint16_t b = 0;
    std::uint16_t w = 0;
  };
  static std::vector<Tap> Taps(int frameLength, int scale, int pictureLength);
  // The frame row's colours over the columns `first`..`last` of the picture, into `line`.
  void ScaleRow(const std::uint8_t* row, const Colours& colours, int first, int last,
                std::uint32_t* line) const;

  Size output_;
  DisplayPlan plan_;
  std::vector<Tap> columns_;  // one for each column of the picture
  std::vector<Tap> rows_;     // one for each row of the picture
  // Two scaled frame rows, the ones the last output row blended.
  std::vector<std::uint32_t> lines_[2];
  int lineRow_[2] = {-1, -1};
};

// The whole output of `output` pixels showing `frame`, rows without gaps.
std::vector<std::uint32_t> ScalePicture(const Pixels& frame, const Palette& palette, Size output,
                                        Aspect aspect);

}  // namespace flonk
