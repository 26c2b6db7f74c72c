#pragma once
// Pictures in true colour and their PNG files: screenshots, icons and the README's pictures.
#include <cstdint>
#include <string>
#include <vector>

#include "screen/frame.h"

namespace flonk {

struct RgbImage {
  int width = 0;
  int height = 0;
  int channels = 3;                 // 3: red, green, blue; 4: with alpha after them
  std::vector<std::uint8_t> bytes;  // rows top first, no padding

  RgbImage() = default;
  RgbImage(int w, int h, int channelCount)
      : width(w),
        height(h),
        channels(channelCount),
        bytes(static_cast<std::size_t>(w) * h * channelCount, 0) {}
  std::uint8_t* At(int x, int y) {
    return bytes.data() + (static_cast<std::size_t>(y) * width + x) * channels;
  }
  const std::uint8_t* At(int x, int y) const {
    return bytes.data() + (static_cast<std::size_t>(y) * width + x) * channels;
  }
};

// The frame at `width` x `height` with the nearest pixel, still in colour numbers: whole
// multiples give every pixel the same size, other sizes rows and columns a pixel apart.
std::vector<std::uint8_t> ScaleNearest(const Pixels& frame, int width, int height);

// The frame through the VGA palette at `width` x `height` with the nearest pixel.
RgbImage FrameToRgb(const Pixels& frame, int width = kScreenWidth, int height = kScreenHeight);

// Writes `image` as a PNG file at `path`. Returns an empty text when it worked, otherwise why
// not (libpng removes a file it could not finish).
std::string WritePng(const std::string& path, const RgbImage& image);

// Reads a PNG file into RGB (or RGBA when `alpha`); an empty image when it cannot.
RgbImage ReadPng(const std::string& path, bool alpha = false);

}  // namespace flonk
