/*
 * Writes small images with WritePng, reads them back with ReadPng and compares size and bytes,
 * then tries a write into a missing folder. WritePng answers with an empty string on success and
 * with the reason otherwise. Both tests work in a folder that the fixture makes and removes.
 */
#include "host/png_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "read_png.h"

namespace flonk {
namespace {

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
      // The product wraps at 256, so byte 7 holds 259 - 256 = 3; neighbouring bytes differ, which
      // exposes swapped channels or rows.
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
