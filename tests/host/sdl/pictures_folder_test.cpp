/*
 * Checks that FirstFolder picks the first candidate that is an existing folder and falls back to
 * "." when there is none.
 */
#include "host/sdl/pictures_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace flonk {
namespace {

namespace fs = std::filesystem;

TEST(FirstFolder, IsTheFirstCandidateThatIsAFolder) {
  const fs::path root =
      fs::temp_directory_path() / ("pictures_folder_test_" + std::to_string(::getpid()));
  fs::create_directories(root / "Pictures");
  std::ofstream(root / "Bilder") << "a file, not a folder";
  const std::vector<fs::path> gone{root / "Fotos", root / "Bilder", root / "Pictures"};
  EXPECT_EQ(FirstFolder(gone), root / "Pictures");
  const std::vector<fs::path> first{root / "Pictures", root};
  EXPECT_EQ(FirstFolder(first), root / "Pictures");
  // An empty path must be passed over too.
  const std::vector<fs::path> none{"", root / "Fotos"};
  EXPECT_EQ(FirstFolder(none), ".");
  EXPECT_EQ(FirstFolder({}), ".");
  fs::remove_all(root);
}

}  // namespace
}  // namespace flonk
