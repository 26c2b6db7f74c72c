/*
 * Turns a frame of colour numbers into a PNG file named after a local time. SaveScreenshotNow
 * reads the clock and passes it to SaveScreenshot, which scales the frame, writes it and words the
 * outcome. WritePng's text decides that outcome: empty means saved.
 */
#include "host/screenshot.h"

#include <array>

#include "host/local_time.h"
#include "host/picture_scaler.h"

namespace flonk {

namespace {

constexpr int kScreenshotWidth = 1280;

}  // namespace

Size ScreenshotSize(Aspect aspect) {
  const Size shape = PictureShape(aspect);
  // Multiplying first keeps the division exact: 1280*240/320 is 960, 1280*200/320 is 800.
  return {kScreenshotWidth, kScreenshotWidth * shape.height / shape.width};
}

RgbImage WindowPicture(const Pixels& frame, Aspect aspect) {
  const Size size = ScreenshotSize(aspect);
  const std::vector<std::uint32_t> xrgb = ScalePicture(frame, VgaPalette(), size, aspect);
  RgbImage image(size.width, size.height, 3);
  // Both buffers run row by row without gaps, so pixel i starts at byte 3*i; the casts keep the
  // low eight bits.
  for (std::size_t i = 0; i < xrgb.size(); ++i) {
    image.bytes[3 * i] = static_cast<std::uint8_t>(xrgb[i] >> 16);
    image.bytes[3 * i + 1] = static_cast<std::uint8_t>(xrgb[i] >> 8);
    image.bytes[3 * i + 2] = static_cast<std::uint8_t>(xrgb[i]);
  }
  return image;
}

std::string ScreenshotName(const std::tm& local) {
  std::array<char, 32> name{};
  // With a four-digit year the name takes 25 characters and its terminator, within the 32.
  std::strftime(name.data(), name.size(), "flonk-%Y%m%d-%H%M%S.png", &local);
  return name.data();
}

ScreenshotOutcome SaveScreenshot(const Pixels& frame, Aspect aspect,
                                 const std::filesystem::path& folder, const std::tm& local) {
  const std::filesystem::path path = folder / ScreenshotName(local);
  const std::string error = WritePng(path.string(), WindowPicture(frame, aspect));
  if (!error.empty()) {
    return {"cannot save the screenshot " + path.string() + ": " + error, false};
  }
  return {"screenshot saved to " + path.string(), true};
}

ScreenshotOutcome SaveScreenshotNow(const Pixels& frame, Aspect aspect,
                                    const std::filesystem::path& folder) {
  return SaveScreenshot(frame, aspect, folder, LocalTimeNow().calendar);
}

}  // namespace flonk
