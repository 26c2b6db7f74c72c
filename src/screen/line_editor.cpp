/*
 * Turns each key press into a change of the line, the edit position or the insert mode, and tells
 * the caller which places to redraw. Press looks the key up among the editing actions and
 * otherwise writes it if it is printable. The edit position stays between 0 and the text's length,
 * where the length itself means the place after the last character. Keys that change no text
 * return an empty range.
 */
#include "screen/line_editor.h"

#include <algorithm>

namespace flonk {

namespace {
constexpr std::size_t kTabWidth = 8;

EditResult Nothing() {
  return {};
}

// Both changes in one: the places either of them touched.
EditResult Joined(const EditResult& a, const EditResult& b) {
  // An empty range is passed over, since its zeros would pull the joined range back to place 0.
  if (a.first == a.end) return {b.outcome, b.first, b.end, a.refused || b.refused};
  if (b.first == b.end) return {b.outcome, a.first, a.end, a.refused || b.refused};
  return {b.outcome, std::min(a.first, b.first), std::max(a.end, b.end), a.refused || b.refused};
}

bool Printable(std::uint8_t c) {
  return c >= 32 && c != 127;
}
}  // namespace

EditResult LineEditor::Press(BiosKey key) {
  struct Binding {
    BiosKey key;
    EditResult (LineEditor::*action)();
  };
  static constexpr Binding kBindings[] = {
      {Key::Backspace, &LineEditor::DeleteLeft},
      {Key::Delete, &LineEditor::DeleteUnder},
      {Key::Left, &LineEditor::Left},
      {Key::Right, &LineEditor::Right},
      {Key::Home, &LineEditor::Home},
      {Key::End, &LineEditor::End},
      {Key::Tab, &LineEditor::Tab},
      {Key::Esc, &LineEditor::Clear},
      {Key::Insert, &LineEditor::ToggleInsert},
      {Key::Enter, &LineEditor::Enter},
      {Key::Ctrl('c'), &LineEditor::Interrupt},
  };
  for (const Binding& binding : kBindings) {
    if (binding.key == key) return (this->*binding.action)();
  }
  if (Printable(key.character)) return Write(static_cast<char>(key.character));
  return Nothing();
}

EditResult LineEditor::Write(char c) {
  const std::size_t at = position_;
  // Overwriting does not lengthen the line, so it still works when the line is full.
  if (at < text_.size() && !inserting_) {
    text_[at] = c;
    ++position_;
    return {EditOutcome::Editing, at, at + 1};
  }
  if (text_.size() == kMaxLength) return {.refused = true};
  text_.insert(at, 1, c);
  ++position_;
  // An insertion shifts all that follows, so the range runs to the new end.
  return {EditOutcome::Editing, at, text_.size()};
}

EditResult LineEditor::DeleteLeft() {
  if (position_ == 0) return Nothing();
  --position_;
  return DeleteUnder();
}

EditResult LineEditor::DeleteUnder() {
  if (position_ == text_.size()) return Nothing();
  const std::size_t oldEnd = text_.size();
  text_.erase(position_, 1);
  // The range runs to the old end so that the vacated last place is redrawn too: deleting place 2
  // of 5 characters gives 2 to 5.
  return {EditOutcome::Editing, position_, oldEnd};
}

EditResult LineEditor::Left() {
  if (position_ > 0) --position_;
  return Nothing();
}

EditResult LineEditor::Right() {
  // At the end of the line there is nothing to step over, so the line grows by a blank, which a
  // full line refuses.
  if (position_ == text_.size()) return Write(' ');
  ++position_;
  return Nothing();
}

EditResult LineEditor::Home() {
  position_ = 0;
  return Nothing();
}

EditResult LineEditor::End() {
  position_ = text_.size();
  return Nothing();
}

EditResult LineEditor::Tab() {
  EditResult result;
  // Writes at least one blank: from position 3 it goes to 8, from 8 to 16. A refused blank leaves
  // the position where it was, so without that test a full line would loop forever.
  do {
    result = Joined(result, Write(' '));
  } while (position_ % kTabWidth != 0 && !result.refused);
  return result;
}

EditResult LineEditor::Clear() {
  const std::size_t oldEnd = text_.size();
  text_.clear();
  position_ = 0;
  return {EditOutcome::Editing, 0, oldEnd};
}

EditResult LineEditor::ToggleInsert() {
  inserting_ = !inserting_;
  return Nothing();
}

EditResult LineEditor::Enter() {
  return {.outcome = EditOutcome::Entered};
}

EditResult LineEditor::Interrupt() {
  return {.outcome = EditOutcome::Interrupted};
}

}  // namespace flonk
