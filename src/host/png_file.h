#pragma once
// Pictures in true colour and their PNG files: screenshots, icons and the README's pictures.
#include <cstdint>
#include <string>
#include <vector>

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

// Writes `image` as a PNG file at `path`. Returns an empty text when it worked, otherwise why
// not (libpng removes a file it could not finish).
std::string WritePng(const std::string& path, const RgbImage& image);

}  // namespace flonk
