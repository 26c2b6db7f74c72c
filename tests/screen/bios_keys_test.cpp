#include "screen/bios_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace flonk {
namespace {

// The texts are written out byte by byte: they are what the game compares key texts with.
TEST(BiosKeyTest, TextIsOneCharacterOrZeroAndTheScanCode) {
  const struct {
    const char* name;
    BiosKey key;
    std::string text;
  } cases[] = {
      {"Esc", Key::Esc, "\x1b"},
      {"Enter", Key::Enter, "\r"},
      {"digit", Key::Character('7'), "7"},
      {"character above 127", Key::Character(0x81), "\x81"},
      {"Ctrl+A", Key::Ctrl('a'), "\x01"},
      {"Ctrl+Z", Key::Ctrl('z'), "\x1a"},
      {"up", Key::Up, std::string("\0H", 2)},
      {"Del", Key::Delete, std::string("\0S", 2)},
      {"F1", Key::F(1), std::string("\0;", 2)},
      {"F10", Key::F(10), std::string("\0D", 2)},
      {"F11", Key::F(11), std::string("\0\x85", 2)},
      {"F12", Key::F(12), std::string("\0\x86", 2)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.key.Text(), c.text) << c.name;
}

}  // namespace
}  // namespace flonk
