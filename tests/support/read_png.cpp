/*
 * Reads a PNG through libpng's simplified interface, which converts whatever the file holds to the
 * requested format, 4 bytes a pixel with alpha and 3 without.
 */
#include "read_png.h"

#include <png.h>

namespace flonk {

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
