#pragma once
// The editing of one typed line, key by key, apart from the screen: what the line holds, where
// the edit position is, and which places of the line a key has changed.
#include <cstddef>
#include <string>

#include "screen/bios_keys.h"

namespace flonk {

enum class EditOutcome { Editing, Entered, Interrupted };

struct EditResult {
  EditOutcome outcome = EditOutcome::Editing;
  // Places first..end-1 of the line show something new (a character, or nothing any more).
  std::size_t first = 0;
  std::size_t end = 0;
  bool refused = false;  // a character did not fit: the line is full
  bool operator==(const EditResult&) const = default;
};

class LineEditor {
 public:
  static constexpr std::size_t kMaxLength = 255;

  EditResult Press(BiosKey key);

  const std::string& Text() const { return text_; }
  std::size_t Position() const { return position_; }
  bool Inserting() const { return inserting_; }

 private:
  EditResult Write(char c);
  EditResult DeleteLeft();
  EditResult DeleteUnder();
  EditResult Left();
  EditResult Right();
  EditResult Home();
  EditResult End();
  EditResult Tab();
  EditResult Clear();
  EditResult ToggleInsert();
  EditResult Enter();
  EditResult Interrupt();

  std::string text_;
  std::size_t position_ = 0;
  bool inserting_ = false;
};

}  // namespace flonk
