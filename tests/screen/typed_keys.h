#pragma once
// Key presses written as a mix of typed text and single keys, for the line editor's tests.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "screen/bios_keys.h"

namespace flonk {

// A run of typed characters or one key.
struct Step {
  Step(const char* typed) : text(typed) {}
  Step(BiosKey k) : key(k) {}
  std::string_view text;
  std::optional<BiosKey> key;  // none for typed text, even an empty one
};

inline std::vector<BiosKey> Keys(std::initializer_list<Step> steps) {
  std::vector<BiosKey> keys;
  for (const Step& step : steps) {
    if (step.key) keys.push_back(*step.key);
    for (const char c : step.text) keys.push_back({static_cast<std::uint8_t>(c), 0});
  }
  return keys;
}

}  // namespace flonk
