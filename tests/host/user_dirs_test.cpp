/*
 * Checks how the pictures folder is found on a Linux desktop: UserDirsFile says where the
 * user-dirs file lies, and PicturesDirInUserDirs reads the folder out of its text. The home and
 * the texts are passed in as strings, so the cases do not depend on the session that runs them.
 * Each text is a test of its own, made from one UserDirsCase.
 */
#include "host/user_dirs.h"

#include <gtest/gtest.h>

#include <string>

#include "case_name.h"

namespace flonk {
namespace {

namespace fs = std::filesystem;

struct UserDirsCase {
  std::string name;
  std::string text;
  // std::nullopt means that the text names no usable pictures folder.
  std::optional<fs::path> expected;
};

class PicturesDirInUserDirsTest : public testing::TestWithParam<UserDirsCase> {};

// The second argument is what $HOME in the text stands for, so "$HOME/Bilder" becomes
// /home/anna/Bilder.
TEST_P(PicturesDirInUserDirsTest, FindsTheFolderTheFileNames) {
  EXPECT_EQ(PicturesDirInUserDirs(GetParam().text, "/home/anna"), GetParam().expected);
}

// A value counts only in double quotes, and only if it is absolute or begins with $HOME as a whole
// word, so $HOMEWORK is refused. A backslash makes the next character plain: \$1 gives $1. The
// last usable line wins, and an unusable one after it does not undo it.
INSTANTIATE_TEST_SUITE_P(
    Texts, PicturesDirInUserDirsTest,
    testing::Values(
        UserDirsCase{"a German desktop's file",
                     "# This file is written by xdg-user-dirs-update\n"
                     "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
                     "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n"
                     "XDG_VIDEOS_DIR=\"$HOME/Videos\"\n",
                     "/home/anna/Bilder"},
        UserDirsCase{"an absolute path", "XDG_PICTURES_DIR=\"/srv/fotos\"", "/srv/fotos"},
        UserDirsCase{"the home itself", "XDG_PICTURES_DIR=\"$HOME\"\n", "/home/anna"},
        UserDirsCase{"blanks around the equals sign", "  XDG_PICTURES_DIR = \"$HOME/Bilder\"\n",
                     "/home/anna/Bilder"},
        UserDirsCase{"escaped characters", "XDG_PICTURES_DIR=\"$HOME/\\\"Fotos\\\" \\$1\"\n",
                     "/home/anna/\"Fotos\" $1"},
        UserDirsCase{"the last line wins",
                     "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_PICTURES_DIR=\"$HOME/Fotos\"\n",
                     "/home/anna/Fotos"},
        UserDirsCase{"a line that names nothing is passed over",
                     "XDG_PICTURES_DIR=\"$HOME/Bilder\"\nXDG_PICTURES_DIR=\"Fotos\"\n",
                     "/home/anna/Bilder"},
        UserDirsCase{"a relative path", "XDG_PICTURES_DIR=\"Bilder\"\n", std::nullopt},
        UserDirsCase{"another variable after HOME", "XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n",
                     std::nullopt},
        UserDirsCase{"no closing quote", "XDG_PICTURES_DIR=\"$HOME/Bilder\n", std::nullopt},
        UserDirsCase{"without quotes", "XDG_PICTURES_DIR=$HOME/Bilder\n", std::nullopt},
        UserDirsCase{"commented out", "# XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", std::nullopt},
        UserDirsCase{"another folder only", "XDG_MUSIC_DIR=\"$HOME/Musik\"\n", std::nullopt},
        UserDirsCase{"a longer name", "XDG_PICTURES_DIRS=\"$HOME/Bilder\"\n", std::nullopt},
        UserDirsCase{"an empty file", "", std::nullopt}),
    CaseName<UserDirsCase>);

TEST(UserDirsFile, IsInTheConfigFolder) {
#ifdef _WIN32
  GTEST_SKIP() << "Linux only: an absolute path of a Linux desktop has no drive on Windows";
#endif
  // An empty config folder falls back to .config in the home. An absolute one is used as it
  // stands, with no .config added.
  EXPECT_EQ(UserDirsFile("", "/home/anna"), "/home/anna/.config/user-dirs.dirs");
  EXPECT_EQ(UserDirsFile("/etc/anna", "/home/anna"), "/etc/anna/user-dirs.dirs");
  EXPECT_EQ(UserDirsFile("relative", "/home/anna"), "/home/anna/.config/user-dirs.dirs")
      << "a relative XDG_CONFIG_HOME is to be ignored";
}

}  // namespace
}  // namespace flonk
