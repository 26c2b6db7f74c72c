// Any settings file must be read without a fault into values the window can use, each complaint
// one line; and what the game writes back must read as the values it wrote, keep the lines it
// does not know, and come out the same when written again, so that an unchanged file is never
// rewritten. Built only with clang (FLONK_FUZZ=ON); run as build-fuzz/settings_fuzz
// -max_total_time=60.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/settings.h"

namespace {

bool Usable(const flonk::Settings& s) {
  return s.window.scale >= 0 && s.window.scale <= 100 && s.volume >= flonk::kVolumeOff &&
         s.volume <= flonk::kLoudest;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const flonk::SettingsText read = flonk::ReadSettings(text);
  if (!Usable(read.values)) __builtin_trap();
  for (const std::string& complaint : read.complaints) {
    if (complaint.empty() || complaint.find_first_of("\r\n") != std::string::npos) {
      __builtin_trap();
    }
  }
  // New values from the input's first bytes, any that the window can use.
  flonk::Settings values;
  if (size > 0) {
    values.window.fullscreen = (data[0] & 1) != 0;
    values.window.aspect = (data[0] & 2) != 0 ? flonk::Aspect::Square : flonk::Aspect::Vga4x3;
    values.volume = (data[0] >> 2) % (flonk::kLoudest + 1);
  }
  if (size > 1) values.window.scale = data[1] % 101;
  const std::string written = flonk::WriteSettings(read, values);
  const flonk::SettingsText again = flonk::ReadSettings(written);
  if (!(again.values == values)) __builtin_trap();
  if (flonk::WriteSettings(again, values) != written) __builtin_trap();
  // Every line that is not the game's is still there.
  for (const std::string& line : read.lines) {
    if (line.find('=') == std::string::npos && written.find(line) == std::string::npos) {
      __builtin_trap();
    }
  }
  return 0;
}
