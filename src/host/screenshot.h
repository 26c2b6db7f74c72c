#pragma once
// The screenshot key: the picture as the window shows it, saved into the folder the host found
// for pictures. Everything but the choice of `now` is pure, for the tests.
#include <ctime>
#include <filesystem>
#include <string>

#include "host/display_plan.h"
#include "host/png_file.h"
#include "screen/frame.h"

namespace flonk {

// The saved picture's size: the window's look at 1280 pixels wide.
Size ScreenshotSize(Aspect aspect);

// The frame as a window of ScreenshotSize shows it, scaled as every window scales it.
RgbImage WindowPicture(const Pixels& frame, Aspect aspect);

// flonk-YYYYMMDD-HHMMSS.png
std::string ScreenshotName(const std::tm& local);

// What saving a screenshot came to: the one line for the user, without the program's name
// (where it went, or why it could not be written), and whether it was written.
struct ScreenshotOutcome {
  std::string line;
  bool saved = false;
};

// Writes the picture into `folder`.
ScreenshotOutcome SaveScreenshot(const Pixels& frame, Aspect aspect,
                                 const std::filesystem::path& folder, const std::tm& local);

// SaveScreenshot at the local time now.
ScreenshotOutcome SaveScreenshotNow(const Pixels& frame, Aspect aspect,
                                    const std::filesystem::path& folder);

}  // namespace flonk
