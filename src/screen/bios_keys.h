#pragma once
// Key presses as the PC BIOS reported them, and the names of the ones the program knows. Every
// host, the line editor, the game and the tests name keys from this table, never by number.
#include <cstdint>
#include <string>

namespace flonk {

struct BiosKey {
  std::uint8_t character = 0;  // 0 for an extended key
  std::uint8_t scan = 0;       // the scan code of an extended key
  // What ReadKey gives: one character, or character 0 followed by the scan code.
  std::string Text() const;
  bool operator==(const BiosKey&) const = default;
};

namespace Key {

constexpr BiosKey Character(std::uint8_t code) {
  return {code, 0};
}
constexpr BiosKey Extended(std::uint8_t scan) {
  return {0, scan};
}
// Ctrl with a letter, 'a' to 'z': characters 1 to 26.
constexpr BiosKey Ctrl(char letter) {
  return Character(static_cast<std::uint8_t>(letter - 'a' + 1));
}
// F1 to F12. F11 and F12 came later, with scan codes of their own after the keypad's.
constexpr BiosKey F(int number) {
  return Extended(static_cast<std::uint8_t>(number <= 10 ? 58 + number : 122 + number));
}

inline constexpr BiosKey Backspace = Character(8);
inline constexpr BiosKey Tab = Character(9);
inline constexpr BiosKey Enter = Character(13);
inline constexpr BiosKey Esc = Character(27);

inline constexpr BiosKey Home = Extended(71);
inline constexpr BiosKey Up = Extended(72);
inline constexpr BiosKey PageUp = Extended(73);
inline constexpr BiosKey Left = Extended(75);
inline constexpr BiosKey Right = Extended(77);
inline constexpr BiosKey End = Extended(79);
inline constexpr BiosKey Down = Extended(80);
inline constexpr BiosKey PageDown = Extended(81);
inline constexpr BiosKey Insert = Extended(82);
inline constexpr BiosKey Delete = Extended(83);

}  // namespace Key
}  // namespace flonk
