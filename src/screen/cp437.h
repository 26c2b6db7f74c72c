#pragma once
// Code page 437, the PC's character set, and its Unicode glyphs.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace flonk {

// The byte whose glyph is this code point, if the code page has one.
std::optional<std::uint8_t> Cp437FromUnicode(char32_t codePoint);
// How many bytes the UTF-8 sequence that starts with `lead` takes.
std::size_t Utf8Length(char lead);
// UTF-8 text as code page 437 bytes; control characters pass, missing characters are dropped.
std::string Cp437FromUtf8(std::string_view utf8);

}  // namespace flonk
