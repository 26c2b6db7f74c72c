/*
 * Prefixes the message; an empty one still gets a line end.
 */
#include "host/sdl/tell_user.h"

namespace flonk {

std::string ToldText(std::string_view message) {
  std::string text = "flonk: ";
  text += message;
  if (!text.ends_with('\n')) text += '\n';
  return text;
}

}  // namespace flonk
