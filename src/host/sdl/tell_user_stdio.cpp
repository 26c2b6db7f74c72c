// Telling the user on a system whose programs are started from a terminal or by a desktop that
// keeps what they write: the standard streams are enough.
#include <cstdio>

#include "host/sdl/tell_user.h"

namespace flonk {

void TellUser(std::string_view message, Urgency /*urgency*/) {
  const std::string text = ToldText(message);
  std::fwrite(text.data(), 1, text.size(), stderr);
}

void AnswerUser(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
}

}  // namespace flonk
