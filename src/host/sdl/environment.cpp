/*
 * Turns getenv's null into empty text, as std::string cannot take null.
 */
#include "host/sdl/environment.h"

#include <cstdlib>

namespace flonk {

std::string EnvironmentVariable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace flonk
