#include "host/png_file.h"

#include <png.h>

namespace flonk {

RgbImage FrameToRgb(const Pixels& frame, int scaleX, int scaleY) {
  RgbImage image(kScreenWidth * scaleX, kScreenHeight * scaleY, 3);
  const Palette& palette = VgaPalette();
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgb colour = palette[frame[(y / scaleY) * kScreenWidth + x / scaleX]];
      std::uint8_t* out = image.At(x, y);
      out[0] = colour.r;
      out[1] = colour.g;
      out[2] = colour.b;
    }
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
