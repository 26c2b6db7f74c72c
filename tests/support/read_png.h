#pragma once
// PNG files read back, to check what the game wrote.
#include <string>

#include "host/png_file.h"

namespace flonk {

// The file in RGB (or RGBA when `alpha`); an empty image when it cannot be read.
RgbImage ReadPng(const std::string& path, bool alpha = false);

}  // namespace flonk
