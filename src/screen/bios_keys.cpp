/*
 * Turns a key into text whose length, one or two, tells characters from extended keys.
 */
#include "screen/bios_keys.h"

namespace flonk {

std::string BiosKey::Text() const {
  if (character != 0) return std::string(1, static_cast<char>(character));
  return std::string{'\0', static_cast<char>(scan)};
}

}  // namespace flonk
