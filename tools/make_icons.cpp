// Draws the desktop's and the web page's icons from the game's own yellow creature, built by
// the real picture loading, so that the icon always shows what the game shows.
//   make_icons OUTPUT_FOLDER SIZE... [--maskable SIZE...]
// writes OUTPUT_FOLDER/SIZExSIZE.png for each size, and maskable-SIZExSIZE.png for each size
// after --maskable: on black, with the creature inside the circle a phone may cut it to.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "host/png_file.h"
#include "host/virtual/virtual_host.h"
#include "pictures/load_pictures.h"
#include "screen/facility.h"

namespace {

// The creature with its mouth closed, blown up by the largest whole multiple that fits a
// square of `room` pixels and centred; the black around it is left transparent unless `opaque`.
flonk::RgbImage Icon(const flonk::SpriteImage& creature, int size, int room, bool opaque) {
  const int scale = std::max(1, room / std::max(creature.Width(), creature.Height()));
  const int left = (size - creature.Width() * scale) / 2;
  const int top = (size - creature.Height() * scale) / 2;
  const flonk::Palette& palette = flonk::VgaPalette();
  flonk::RgbImage icon(size, size, 4);
  if (opaque) {
    for (int i = 3; i < static_cast<int>(icon.bytes.size()); i += 4) icon.bytes[i] = 255;
  }
  for (int y = 0; y < creature.Height() * scale; ++y) {
    for (int x = 0; x < creature.Width() * scale; ++x) {
      const std::uint8_t colour = creature.Pixel(x / scale, y / scale);
      if (colour == 0) continue;
      std::uint8_t* out = icon.At(left + x, top + y);
      out[0] = palette[colour].r;
      out[1] = palette[colour].g;
      out[2] = palette[colour].b;
      out[3] = 255;
    }
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icons OUTPUT_FOLDER SIZE... [--maskable SIZE...]\n");
    return 2;
  }
  flonk::VirtualHost host;
  flonk::ScreenFacility screen(host);
  screen.SetScreenMode(13);
  flonk::Pictures pictures;
  flonk::LoadPictures(screen, pictures);
  const flonk::SpriteImage& creature = pictures.CreatureFrames[1];

  const std::string folder = argv[1];
  bool maskable = false;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--maskable") {
      maskable = true;
      continue;
    }
    int size = 0;
    const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
    if (ec != std::errc{} || end != arg.data() + arg.size() || size < creature.Width()) {
      std::fprintf(stderr, "make_icons: not an icon size: %s\n", argv[i]);
      return 2;
    }
    const std::string path = folder + (maskable ? "/maskable-" : "/") + std::string(arg) + "x" +
                             std::string(arg) + ".png";
    // A maskable icon keeps its picture inside the middle circle of 80% of its width, which
    // holds a square of 80% / sqrt(2) of it.
    const int room = maskable ? size * 4 / 5 * 707 / 1000 : size;
    const std::string error = flonk::WritePng(path, Icon(creature, size, room, maskable));
    if (!error.empty()) {
      std::fprintf(stderr, "make_icons: %s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
  }
  return 0;
}
