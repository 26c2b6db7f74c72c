/*
 * Checks the length rule for UTF-8 lead bytes and the conversion of UTF-8 text to code page 437,
 * one byte a character.
 */
#include "screen/cp437.h"

#include <gtest/gtest.h>

namespace flonk {
namespace {

TEST(Utf8Length, ByTheLeadByte) {
  EXPECT_EQ(Utf8Length('a'), 1u);
  EXPECT_EQ(Utf8Length('\x7F'), 1u);
  EXPECT_EQ(Utf8Length('\xC3'), 2u);  // ä
  EXPECT_EQ(Utf8Length('\xE2'), 3u);  // €
  EXPECT_EQ(Utf8Length('\xF0'), 4u);  // outside the plane
}

TEST(Cp437FromUtf8, KeepsControlsAndDropsWhatTheCodePageLacks) {
  struct Case {
    const char* utf8;
    std::string cp437;
  };
  // The euro sign and the four-byte character vanish whole, without a placeholder or leftover
  // bytes.
  const Case cases[] = {
      {"a~", "a~"},
      {"ä ß ½", "\x84 \xE1 \xAB"},
      {"a€b", "ab"},
      {"\r\x1B\x7F", "\r\x1B\x7F"},
      {"\xF0\x9F\x98\x80", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Cp437FromUtf8(c.utf8), c.cp437) << c.utf8;
}

}  // namespace
}  // namespace flonk
