/*
 * Checks the text a user gets to see: messages go to stderr behind the program's name, answers go
 * to stdout as they stand.
 */
#include "host/sdl/tell_user.h"

#include <gtest/gtest.h>

#include <string>

namespace flonk {
namespace {

TEST(TellUser, WritesOneLineAfterTheProgramsName) {
  const struct {
    const char* what;
    const char* message;
    const char* told;
  } cases[] = {
      {"a line", "screenshot saved to x.png", "flonk: screenshot saved to x.png\n"},
      {"a line that ends itself", "cannot open a window\n", "flonk: cannot open a window\n"},
      {"several lines", "unknown option\nusage: flonk\n", "flonk: unknown option\nusage: flonk\n"},
      {"nothing", "", "flonk: \n"},
  };
  // A newline is added only where the message lacks one. The name is put before the first line
  // alone, and an empty message still gives a full line.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ToldText(c.message), c.told);
    // Caught from the stream that was handed over, which on Windows needs no message box.
    testing::internal::CaptureStderr();
    TellUser(c.message);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.told);
  }
}

TEST(TellUser, AnswersOnStdout) {
  testing::internal::CaptureStdout();
  AnswerUser("flonk 1.2.3\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "flonk 1.2.3\n");
}

}  // namespace
}  // namespace flonk
