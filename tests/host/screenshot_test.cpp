/*
 * Checks the way from a frame of palette indices to a PNG on disk: the picture's size for each
 * aspect, the scaling, the file name made from a local time, and the one line that reports success
 * or failure. The saving tests pass in a fixed time, so the file name is known beforehand. They
 * work in a folder of their own and count its entries to catch stray files.
 */
#include "host/screenshot.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "read_png.h"

namespace flonk {
namespace {

namespace fs = std::filesystem;

std::tm LocalTime(int year, int month, int day, int hour, int minute, int second) {
  std::tm local{};
  // std::tm counts years from 1900 and months from 0, so December 2026 is stored as 126 and 11.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  return local;
}

class ScreenshotTest : public testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("screenshot_test_" + std::to_string(::getpid()));
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }

  static std::tm ShotTime() { return LocalTime(2026, 12, 3, 7, 5, 9); }
  fs::path root;
};

TEST(ScreenshotSize, IsTheWindowsLookAt1280Wide) {
  EXPECT_EQ(ScreenshotSize(Aspect::Vga4x3), (Size{1280, 960}));
  EXPECT_EQ(ScreenshotSize(Aspect::Square), (Size{1280, 800}));
}

TEST(WindowPicture, ScalesAsTheWindowDoes) {
  Pixels frame{};
  frame[0] = 14;                                // top left: yellow
  frame[kScreenWidth * kScreenHeight - 1] = 4;  // bottom right: red
  const RgbImage square = WindowPicture(frame, Aspect::Square);
  ASSERT_EQ(square.width, 1280);
  ASSERT_EQ(square.height, 800);
  // Square pixels at 1280 are whole multiples of four: every pixel a clean 4x4 block.
  for (int d = 0; d < 4; ++d) {
    // x = d with y = 3 - d walks a diagonal of the 4x4 block, (0,3) to (3,0), so it touches each
    // row and column once. The line below does the same in the last block, x 1276 to 1279 and y
    // 796 to 799.
    EXPECT_EQ(square.At(d, 3 - d)[0], VgaPalette()[14].r);
    EXPECT_EQ(square.At(1279 - d, 796 + d)[0], VgaPalette()[4].r);
  }
  // Column 4 is the first one past the yellow block and belongs to a pixel of colour 0.
  EXPECT_EQ(square.At(4, 0)[0], 0);

  const RgbImage vga = WindowPicture(frame, Aspect::Vga4x3);
  ASSERT_EQ(vga.width, 1280);
  ASSERT_EQ(vga.height, 960);
  // Here a row of the frame covers 960 / 200 = 4.8 rows, so blocks have no whole height and only
  // the outermost corners are checked.
  EXPECT_EQ(vga.At(0, 0)[0], VgaPalette()[14].r);
  EXPECT_EQ(vga.At(1279, 959)[0], VgaPalette()[4].r);
}

TEST(ScreenshotName, IsTheLocalTimeToTheSecond) {
  EXPECT_EQ(ScreenshotName(LocalTime(2026, 1, 2, 23, 4, 59)), "flonk-20260102-230459.png");
}

TEST_F(ScreenshotTest, SavesThePictureAndSaysWhere) {
  Pixels frame{};
  // 251 does not divide the row width, so rows differ: row 1 starts at 320 % 251 = 69.
  for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<std::uint8_t>(i % 251);
  const ScreenshotOutcome outcome = SaveScreenshot(frame, Aspect::Vga4x3, root, ShotTime());
  const fs::path path = root / "flonk-20261203-070509.png";
  EXPECT_EQ(outcome.line, "screenshot saved to " + path.string());
  EXPECT_TRUE(outcome.saved);
  const RgbImage saved = ReadPng(path.string());
  EXPECT_EQ(saved.width, 1280);
  EXPECT_EQ(saved.height, 960);
  EXPECT_EQ(saved.bytes, WindowPicture(frame, Aspect::Vga4x3).bytes);
  // A default directory_iterator is the end, so the distance is the number of entries.
  EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1)
      << "nothing but the picture is written";
}

TEST_F(ScreenshotTest, AFolderThatCannotBeWrittenGivesOneLineAndNoFile) {
  // A file where the folder should be stops even root.
  std::ofstream(root / "file") << "in the way";
  const fs::path folder = root / "file";
  const ScreenshotOutcome outcome = SaveScreenshot(Pixels{}, Aspect::Square, folder, ShotTime());
  const std::string& line = outcome.line;
  EXPECT_FALSE(outcome.saved);
  // rfind with position 0 can match only at the start, which makes this a prefix test; the reason
  // after the colon is left open.
  EXPECT_EQ(line.rfind("cannot save the screenshot " +
                           (folder / "flonk-20261203-070509.png").string() + ": ",
                       0),
            0u)
      << line;
  EXPECT_EQ(line.find('\n'), std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(root), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace flonk
