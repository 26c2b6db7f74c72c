// Any typed entry, any key sequence and any float must be handled without a fault: the parser,
// the line editor and the number text meet what a player types and what the game computes.
// Built only with clang (FLONK_FUZZ=ON); run as build-fuzz/entry_fuzz -max_total_time=60.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "screen/line_editor.h"
#include "screen/number_parse.h"
#include "screen/number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace flonk;
  ParseEntry(std::string_view(reinterpret_cast<const char*>(data), size));

  LineEditor editor;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const EditResult edit = editor.Press({data[i], data[i + 1]});
    if (edit.end > LineEditor::kMaxLength + 1 || editor.Text().size() > LineEditor::kMaxLength ||
        editor.Position() > editor.Text().size()) {
      __builtin_trap();
    }
  }

  if (size >= sizeof(float)) {
    float value;
    std::memcpy(&value, data, sizeof value);
    NumberText(value);
  }
  return 0;
}
