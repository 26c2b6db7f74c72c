// Draws the desktop's, the Windows program's and the web page's icons from the game's own
// yellow creature, built by the real picture loading, so that the icon always shows what the
// game shows.
//   make_icons OUTPUT_FOLDER SIZE... [--maskable SIZE...]
// writes OUTPUT_FOLDER/SIZExSIZE.png for each size, and maskable-SIZExSIZE.png for each size
// after --maskable: on black, with the creature inside the circle a phone may cut it to.
//   make_icons --ico FILE.ico SIZE...
// writes the same PNGs beside FILE.ico, and the .ico of them all.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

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

void Put16(std::vector<char>& out, unsigned value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8 & 0xFF));
}

void Put32(std::vector<char>& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

// A Windows icon file whose images are the PNG files as they are (Windows reads PNG inside an
// icon since Vista): a header, one directory entry per size, then the files.
std::string WriteIco(const std::string& path, const std::vector<std::string>& pngs,
                     const std::vector<int>& sizes) {
  std::vector<std::vector<char>> images;
  for (const std::string& png : pngs) {
    std::ifstream in(png, std::ios::binary);
    images.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) return "cannot read " + png;
  }
  constexpr std::uint32_t kHeader = 6;
  constexpr std::uint32_t kEntry = 16;
  std::vector<char> ico;
  Put16(ico, 0);
  Put16(ico, 1);  // an icon, not a cursor
  Put16(ico, static_cast<unsigned>(images.size()));
  auto offset = static_cast<std::uint32_t>(kHeader + kEntry * images.size());
  for (std::size_t i = 0; i < images.size(); ++i) {
    const unsigned side = sizes[i] >= 256 ? 0 : static_cast<unsigned>(sizes[i]);  // 0 is 256
    ico.push_back(static_cast<char>(side));
    ico.push_back(static_cast<char>(side));
    ico.push_back(0);  // no palette
    ico.push_back(0);
    Put16(ico, 1);   // colour planes
    Put16(ico, 32);  // bits per pixel
    Put32(ico, static_cast<std::uint32_t>(images[i].size()));
    Put32(ico, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const std::vector<char>& image : images) ico.insert(ico.end(), image.begin(), image.end());
  std::ofstream out(path, std::ios::binary);
  out.write(ico.data(), static_cast<std::streamsize>(ico.size()));
  return out ? "" : "cannot write " + path;
}

}  // namespace

int main(int argc, char** argv) {
  const bool ico = argc > 1 && std::string_view(argv[1]) == "--ico";
  const int first = ico ? 3 : 2;
  if (argc <= first) {
    std::fprintf(stderr,
                 "usage: make_icons OUTPUT_FOLDER SIZE... [--maskable SIZE...] | "
                 "--ico FILE.ico SIZE...\n");
    return 2;
  }
  flonk::VirtualHost host;
  flonk::ScreenFacility screen(host);
  screen.SetScreenMode(13);
  flonk::Pictures pictures;
  flonk::LoadPictures(screen, pictures);
  const flonk::SpriteImage& creature = pictures.CreatureFrames[1];

  const std::string folder =
      ico ? std::filesystem::path(argv[2]).parent_path().string() : std::string(argv[1]);
  std::vector<std::string> pngs;
  std::vector<int> sizes;
  bool maskable = false;
  for (int i = first; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--maskable") {
      maskable = true;
      continue;
    }
    int size = 0;
    const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), size);
    // An icon file gives a side one byte, 0 standing for 256.
    if (ec != std::errc{} || end != arg.data() + arg.size() || size < creature.Width() ||
        (ico && size > 256)) {
      std::fprintf(stderr, "make_icons: not an icon size: %s\n", argv[i]);
      return 2;
    }
    const std::string path = (folder.empty() ? "." : folder) + (maskable ? "/maskable-" : "/") +
                             std::string(arg) + "x" + std::string(arg) + ".png";
    // A maskable icon keeps its picture inside the middle circle of 80% of its width, which
    // holds a square of 80% / sqrt(2) of it.
    const int room = maskable ? size * 4 / 5 * 707 / 1000 : size;
    const std::string error = flonk::WritePng(path, Icon(creature, size, room, maskable));
    if (!error.empty()) {
      std::fprintf(stderr, "make_icons: %s: %s\n", path.c_str(), error.c_str());
      return 1;
    }
    pngs.push_back(path);
    sizes.push_back(size);
  }
  if (ico) {
    const std::string error = WriteIco(argv[2], pngs, sizes);
    if (!error.empty()) {
      std::fprintf(stderr, "make_icons: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
