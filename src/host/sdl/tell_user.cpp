#include "host/sdl/tell_user.h"

#include <cstdio>
#include <string>

namespace flonk {

void TellUser(std::string_view message) {
  std::string text = "flonk: ";
  text += message;
  if (!text.ends_with('\n')) text += '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace flonk
