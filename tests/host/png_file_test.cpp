#include "host/png_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace flonk {
namespace {

Pixels Checkerboard() {
  Pixels frame{};
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) frame[y * kScreenWidth + x] = (x + y) % 2 ? 14 : 4;
  }
  return frame;
}

TEST(ScaleNearest, WholeMultiplesGiveEveryPixelTheSameBlock) {
  const Pixels frame = Checkerboard();
  const auto scaled = ScaleNearest(frame, kScreenWidth * 5, kScreenHeight * 6);
  for (int y : {0, 5, 6, 11, 1199}) {
    for (int x : {0, 4, 5, 9, 1599}) {
      EXPECT_EQ(scaled[y * kScreenWidth * 5 + x], frame[(y / 6) * kScreenWidth + x / 5])
          << "at " << x << "," << y;
    }
  }
}

TEST(ScaleNearest, UnevenHeightKeepsEveryRowOfThePicture) {
  Pixels frame{};
  for (int y = 0; y < kScreenHeight; ++y) frame[y * kScreenWidth] = static_cast<std::uint8_t>(y);
  const auto scaled = ScaleNearest(frame, 640, 480);
  int rows = 0;
  for (int y = 0; y < 480; ++y) {
    const int row = scaled[y * 640];
    ASSERT_GE(row, rows - 1) << "rows stay in order";
    if (row == rows) ++rows;
  }
  EXPECT_EQ(rows, kScreenHeight) << "each row of the picture is shown at least once";
}

TEST(FrameToRgb, GoesThroughTheVgaPalette) {
  const RgbImage image = FrameToRgb(Checkerboard(), 640, 400);
  ASSERT_EQ(image.width, 640);
  ASSERT_EQ(image.height, 400);
  const Rgb red = VgaPalette()[4];
  const Rgb yellow = VgaPalette()[14];
  EXPECT_EQ(image.At(1, 1)[0], red.r);
  EXPECT_EQ(image.At(1, 1)[1], red.g);
  EXPECT_EQ(image.At(2, 1)[0], yellow.r);
  EXPECT_EQ(image.At(2, 1)[2], yellow.b);
}

class PngFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder =
        std::filesystem::temp_directory_path() / ("png_file_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(PngFileTest, WhatIsWrittenReadsBackTheSame) {
  for (const int channels : {3, 4}) {
    SCOPED_TRACE(channels);
    RgbImage image(7, 3, channels);
    for (std::size_t i = 0; i < image.bytes.size(); ++i) {
      image.bytes[i] = static_cast<std::uint8_t>(i * 37);
    }
    const std::string path = (folder / "picture.png").string();
    ASSERT_EQ(WritePng(path, image), "");
    const RgbImage back = ReadPng(path, channels == 4);
    EXPECT_EQ(back.width, 7);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.bytes, image.bytes);
  }
}

TEST_F(PngFileTest, AFolderThatIsNotThereSaysWhyAndLeavesNothing) {
  const std::string path = (folder / "missing" / "picture.png").string();
  const std::string error = WritePng(path, RgbImage(2, 2, 3));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(ReadPng(path).width, 0);
}

}  // namespace
}  // namespace flonk
