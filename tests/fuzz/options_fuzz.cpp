// Any command line must be parsed without a fault into one of its outcomes, and an accepted
// one must hold only settings the window can use. The input is split into arguments at zero
// bytes. Built only with clang (FLONK_FUZZ=ON); run as build-fuzz/options_fuzz -max_total_time=60.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "app/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using flonk::ParsedOptions;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  for (std::size_t start = 0; start <= input.size();) {
    const std::size_t end = std::min(input.find('\0', start), input.size());
    args.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  const ParsedOptions parsed = flonk::ParseOptions(args);
  switch (parsed.action) {
    case ParsedOptions::Action::Run:
      if (parsed.window.scale < 0 || parsed.window.scale > 100 || parsed.volume < 0 ||
          parsed.volume > 5 || !parsed.error.empty()) {
        __builtin_trap();
      }
      break;
    case ParsedOptions::Action::UsageError:
      if (parsed.error.empty() || parsed.error.find('\n') != std::string::npos) __builtin_trap();
      break;
    case ParsedOptions::Action::Help:
    case ParsedOptions::Action::Version:
      if (!parsed.error.empty()) __builtin_trap();
      break;
    default:
      __builtin_trap();
  }
  return 0;
}
