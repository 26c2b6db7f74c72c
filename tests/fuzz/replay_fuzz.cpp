// Any bytes must be read without a fault into a replay or one line of why not, and a replay
// read must write back to the same bytes. Built only with clang (FLONK_FUZZ=ON); run as
// build-fuzz/replay_fuzz -max_total_time=60.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/replay_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const flonk::ReplayRead read = flonk::ReadReplay(bytes);
  if (read.file) {
    if (!read.why.empty()) __builtin_trap();
    // A varint may be written longer than needed; what it reads as writes back the same.
    const flonk::ReplayRead again = flonk::ReadReplay(flonk::WriteReplay(*read.file));
    if (!again.file || flonk::WriteReplay(*again.file) != flonk::WriteReplay(*read.file)) {
      __builtin_trap();
    }
  } else if (read.why.empty() || read.why.find('\n') != std::string_view::npos) {
    __builtin_trap();
  }
  return 0;
}
