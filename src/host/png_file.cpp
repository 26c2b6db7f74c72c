#include "host/png_file.h"

#include <png.h>

namespace flonk {

std::vector<std::uint8_t> ScaleNearest(const Pixels& frame, int width, int height) {
  std::vector<std::uint8_t> scaled(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    const int row = y * kScreenHeight / height;
    for (int x = 0; x < width; ++x) {
      scaled[static_cast<std::size_t>(y) * width + x] =
          frame[row * kScreenWidth + x * kScreenWidth / width];
    }
  }
  return scaled;
}

RgbImage FrameToRgb(const Pixels& frame, int width, int height) {
  RgbImage image(width, height, 3);
  const Palette& palette = VgaPalette();
  const std::vector<std::uint8_t> scaled = ScaleNearest(frame, width, height);
  for (std::size_t i = 0; i < scaled.size(); ++i) {
    const Rgb colour = palette[scaled[i]];
    image.bytes[3 * i] = colour.r;
    image.bytes[3 * i + 1] = colour.g;
    image.bytes[3 * i + 2] = colour.b;
  }
  return image;
}

std::string WritePng(const std::string& path, const RgbImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = image.channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  if (png_image_write_to_file(&png, path.c_str(), 0, image.bytes.data(), 0, nullptr) != 0) {
    return "";
  }
  // A file that could not be opened says so with the system's words for the cause.
  std::string why = png.message;
  png_image_free(&png);
  return why.empty() ? "cannot write the file" : why;
}

RgbImage ReadPng(const std::string& path, bool alpha) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) return {};
  png.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  RgbImage image(static_cast<int>(png.width), static_cast<int>(png.height), alpha ? 4 : 3);
  if (png_image_finish_read(&png, nullptr, image.bytes.data(), 0, nullptr) == 0) {
    png_image_free(&png);
    return {};
  }
  return image;
}

}  // namespace flonk
