#pragma once
// Key presses written as a mix of typed text and single keys, for the line editor's tests.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "screen/key_queue.h"

namespace flonk {

inline constexpr BiosKey kBackspace{8, 0};
inline constexpr BiosKey kTab{9, 0};
inline constexpr BiosKey kEnter{13, 0};
inline constexpr BiosKey kEsc{27, 0};
inline constexpr BiosKey kCtrlC{3, 0};
inline constexpr BiosKey kLeft{0, 75};
inline constexpr BiosKey kRight{0, 77};
inline constexpr BiosKey kHome{0, 71};
inline constexpr BiosKey kEnd{0, 79};
inline constexpr BiosKey kIns{0, 82};
inline constexpr BiosKey kDel{0, 83};
inline constexpr BiosKey kF1{0, 59};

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
