#include "host/web/web_keys.h"

#include "screen/cp437.h"

namespace flonk {

namespace {

struct NamedKey {
  std::string_view name;
  BiosKey key;
};

// Keys that give their press whatever the modifiers, by the browser's key names. The keypad
// with NumLock off names its keys like these ("ArrowUp", "Insert", ...); with NumLock on it
// types digits.
constexpr NamedKey kNamedKeys[] = {
    {"Escape", Key::Esc},     {"Enter", Key::Enter},      {"Backspace", Key::Backspace},
    {"Tab", Key::Tab},        {"ArrowUp", Key::Up},       {"ArrowDown", Key::Down},
    {"ArrowLeft", Key::Left}, {"ArrowRight", Key::Right}, {"Home", Key::Home},
    {"End", Key::End},        {"PageUp", Key::PageUp},    {"PageDown", Key::PageDown},
    {"Insert", Key::Insert},  {"Delete", Key::Delete},    {"F1", Key::F(1)},
    {"F2", Key::F(2)},        {"F3", Key::F(3)},          {"F4", Key::F(4)},
    {"F5", Key::F(5)},        {"F6", Key::F(6)},          {"F7", Key::F(7)},
    {"F8", Key::F(8)},        {"F9", Key::F(9)},          {"F10", Key::F(10)},
    {"F12", Key::F(12)},
};

std::optional<BiosKey> Named(std::string_view name) {
  for (const NamedKey& entry : kNamedKeys) {
    if (entry.name == name) return entry.key;
  }
  return std::nullopt;
}

}  // namespace

KeyReport WebKeyReport(const WebKeyEvent& event) {
  KeyReport report;
  report.action = event.action;
  report.press = Named(event.key);
  report.altKey = event.code == "AltLeft" || event.code == "AltRight";
  report.held.ctrl = event.ctrl;
  report.held.alt = event.alt;
  report.held.altGraph = event.altGraph;
  // A key's value is a character when it is one code point; names are longer words.
  if (!event.key.empty() && event.key.size() == Utf8Length(event.key[0])) {
    report.text = event.key;
    if (event.key.size() == 1) report.own = event.key[0];
  }
  return report;
}

}  // namespace flonk
