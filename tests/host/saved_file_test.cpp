#include "host/saved_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

namespace flonk {
namespace {

namespace fs = std::filesystem;

constexpr std::uintmax_t kAny = 1024 * 1024;

class SavedFileTest : public testing::Test {
 protected:
  void SetUp() override {
    root_ =
        fs::temp_directory_path() / ("saved_file_test_" + std::to_string(std::random_device{}()));
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }

  // What the folder holds besides `file`: a temporary file left behind would show here.
  int OthersThan(const fs::path& file) const {
    int others = 0;
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
      if (entry.path() != file) ++others;
    }
    return others;
  }

  fs::path root_;
};

TEST_F(SavedFileTest, WritesANewFileInAFolderItMakes) {
  const fs::path file = root_ / "new" / "folder" / "settings.ini";
  EXPECT_EQ(SaveFileWhole(file, "volume = 3\n"), std::nullopt);
  EXPECT_EQ(ReadWholeFile(file, kAny).bytes, "volume = 3\n");
  EXPECT_EQ(OthersThan(file), 0);
}

TEST_F(SavedFileTest, ReplacesTheOldContentsWhole) {
  const fs::path file = root_ / "last-run";
  ASSERT_EQ(SaveFileWhole(file, std::string(10'000, 'a')), std::nullopt);
  EXPECT_EQ(SaveFileWhole(file, "short"), std::nullopt);
  EXPECT_EQ(ReadWholeFile(file, kAny).bytes, "short");
  EXPECT_EQ(SaveFileWhole(file, ""), std::nullopt);
  EXPECT_EQ(ReadWholeFile(file, kAny).bytes, "");
  EXPECT_EQ(OthersThan(file), 0);
}

TEST_F(SavedFileTest, WhatCannotBeWrittenSaysWhyAndLeavesNothingBehind) {
  // A file where the folder should be, and a folder where the file should be: both refused by
  // any system, for any user, root included.
  std::ofstream(root_ / "blocker") << "a file, not a folder";
  fs::create_directories(root_ / "settings.ini");
  const struct {
    const char* name;
    fs::path file;
    const char* says;
  } cases[] = {
      {"its folder is a file", root_ / "blocker" / "settings.ini", "cannot make the folder"},
      {"the file is a folder", root_ / "settings.ini", "is a folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<std::string> why = SaveFileWhole(c.file, "volume = 3\n");
    ASSERT_TRUE(why.has_value());
    EXPECT_NE(why->find(c.says), std::string::npos) << *why;
    EXPECT_EQ(why->find('\n'), std::string::npos) << "one line";
  }
  EXPECT_EQ(ReadWholeFile(root_ / "blocker", kAny).bytes, "a file, not a folder");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root_)) ++entries;
  EXPECT_EQ(entries, 2);
}

TEST_F(SavedFileTest, ReadingSaysWhyThereIsNoFile) {
  fs::create_directories(root_ / "folder");
  EXPECT_EQ(ReadWholeFile(root_ / "gone", kAny).why, "not there");
  EXPECT_EQ(ReadWholeFile(root_ / "folder", kAny).why, "a folder");
  EXPECT_EQ(ReadWholeFile(root_ / "gone", kAny).bytes, std::nullopt);
}

// The bound holds to the byte, and a file of gigabytes (sparse, so cheap to make) is refused by
// its size without its bytes being read.
TEST_F(SavedFileTest, ReadingRefusesAFileLargerThanTheBound) {
  const fs::path file = root_ / "ten";
  std::ofstream(file) << "0123456789";
  EXPECT_EQ(ReadWholeFile(file, 10).bytes, "0123456789");
  EXPECT_EQ(ReadWholeFile(file, 9).why, "larger than 9 bytes");
  EXPECT_EQ(ReadWholeFile(file, 9).bytes, std::nullopt);

  const fs::path huge = root_ / "huge";
  std::ofstream(huge).close();
  fs::resize_file(huge, std::uintmax_t{5} << 30);
  EXPECT_EQ(ReadWholeFile(huge, 16 * kAny).why, "larger than 16 MB");
}

}  // namespace
}  // namespace flonk
