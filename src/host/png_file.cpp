#include "host/png_file.h"

#include <png.h>

namespace flonk {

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

}  // namespace flonk
