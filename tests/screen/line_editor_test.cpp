/*
 * Feeds keys to a line editor without a screen and checks the text, the edit position and the
 * result of a key press. A result tells whether editing goes on, which places changed and whether
 * something was refused. Each case starts with a new editor, because text, position and insert
 * mode last from one key to the next.
 */
#include "screen/line_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "typed_keys.h"

namespace flonk {

namespace {

// Returns the result of the last key alone, so an earlier refusal goes unseen. With no keys it is
// a default result.
EditResult PressAll(LineEditor& editor, const std::vector<BiosKey>& keys) {
  EditResult last;
  for (const BiosKey key : keys) last = editor.Press(key);
  return last;
}

struct EditCase {
  const char* name;
  std::vector<BiosKey> keys;
  std::string text;
  // Counted from 0; the length of the text means just behind its last character.
  std::size_t position;
};

TEST(LineEditorTest, EachKeyEditsTheLine) {
  // Tab writes blanks up to the next multiple of 8 and overwrites what is there: from position 1
  // in "abcdefghij" it blanks places 1 to 7 and leaves "ij". At position 8 it goes on to 16. Right
  // adds a blank only at the end of the text.
  const EditCase cases[] = {
      {"typing appends", Keys({"abc"}), "abc", 3},
      {"overwrite at the start", Keys({"abc", Key::Home, "X"}), "Xbc", 1},
      {"Ins inserts", Keys({"abc", Key::Home, Key::Insert, "X"}), "Xabc", 1},
      {"Ins again overwrites", Keys({"abc", Key::Home, Key::Insert, Key::Insert, "X"}), "Xbc", 1},
      {"inserting in the middle", Keys({"ac", Key::Left, Key::Insert, "b"}), "abc", 2},
      {"Backspace at the end", Keys({"abc", Key::Backspace}), "ab", 2},
      {"Backspace in the middle", Keys({"abc", Key::Left, Key::Backspace}), "ac", 1},
      {"Backspace at the start", Keys({"abc", Key::Home, Key::Backspace}), "abc", 0},
      {"Del under the position", Keys({"abc", Key::Home, Key::Delete}), "bc", 0},
      {"Del at the end", Keys({"abc", Key::Delete}), "abc", 3},
      {"Left then overwrite", Keys({"12", Key::Left, "3"}), "13", 2},
      {"Left stops at the start", Keys({"a", Key::Left, Key::Left, "b"}), "b", 1},
      {"Right in the middle", Keys({"abc", Key::Home, Key::Right, "X"}), "aXc", 2},
      {"Right at the end adds a blank", Keys({"ab", Key::Right, "c"}), "ab c", 4},
      {"End after Home", Keys({"abc", Key::Home, Key::End, "d"}), "abcd", 4},
      {"Tab to the next multiple of 8", Keys({"ab", Key::Tab}), "ab      ", 8},
      {"Tab at a multiple of 8", Keys({"abcdefgh", Key::Tab}), "abcdefgh        ", 16},
      {"Tab on an empty line", Keys({Key::Tab, "x"}), "        x", 9},
      {"Tab overwrites", Keys({"abcdefghij", Key::Home, Key::Right, Key::Tab}), "a       ij", 8},
      {"Esc clears", Keys({"abc", Key::Left, Key::Esc}), "", 0},
      {"typing after Esc", Keys({"abc", Key::Esc, "x"}), "x", 1},
      {"other keys do nothing", Keys({"a", Key::F(1), Key::Ctrl('a'), "\x7f", "b"}), "ab", 2},
      {"code page characters", Keys({"\x81\xe1"}), "\x81\xe1", 2},
  };
  for (const EditCase& c : cases) {
    LineEditor editor;
    PressAll(editor, c.keys);
    EXPECT_EQ(editor.Text(), c.text) << c.name;
    EXPECT_EQ(editor.Position(), c.position) << c.name;
  }
}

// The keys in before set up the line, and the result is checked for the one key after them.
struct ChangeCase {
  const char* name;
  std::vector<BiosKey> before;
  BiosKey key;
  EditResult result;
};

TEST(LineEditorTest, TellsWhichPlacesChanged) {
  using enum EditOutcome;
  // The numbers are the first changed place and the place after the last. Inserting X before "abc"
  // changes places 0 to 3, hence {0, 4}. When the text shrinks, the range still covers the place
  // given up: Backspace on the b of "abc" gives {1, 3}, so that a display can blank the old last
  // character.
  const ChangeCase cases[] = {
      {"typing", Keys({"ab"}), {'c', 0}, {Editing, 2, 3}},
      {"overwriting", Keys({"abc", Key::Home}), {'X', 0}, {Editing, 0, 1}},
      {"inserting moves the rest",
       Keys({"abc", Key::Home, Key::Insert}),
       {'X', 0},
       {Editing, 0, 4}},
      {"Backspace", Keys({"abc", Key::Left}), Key::Backspace, {Editing, 1, 3}},
      {"Del", Keys({"abc", Key::Home}), Key::Delete, {Editing, 0, 3}},
      {"Right at the end", Keys({"abc"}), Key::Right, {Editing, 3, 4}},
      {"Tab", Keys({"ab"}), Key::Tab, {Editing, 2, 8}},
      {"Esc", Keys({"abc"}), Key::Esc, {Editing, 0, 3}},
      {"a move", Keys({"abc"}), Key::Left, {}},
      {"Enter", Keys({"abc"}), Key::Enter, {Entered, 0, 0}},
      {"Ctrl+C", Keys({"abc"}), Key::Ctrl('c'), {Interrupted, 0, 0}},
  };
  for (const ChangeCase& c : cases) {
    LineEditor editor;
    PressAll(editor, c.before);
    EXPECT_EQ(editor.Press(c.key), c.result) << c.name;
  }
}

struct FullCase {
  const char* name;
  std::vector<BiosKey> keys;
  bool refused;
};

TEST(LineEditorTest, FullLineRefusesAFurtherCharacterOnly) {
  // Refusal depends on whether the line would have to grow. Overwriting at the start replaces a
  // character and passes, while inserting at the same place is refused.
  const FullCase cases[] = {
      {"typing at the end", Keys({"x"}), true},
      {"Right at the end", Keys({Key::Right}), true},
      {"Tab at the end", Keys({Key::Tab}), true},
      {"inserting", Keys({Key::Home, Key::Insert, "x"}), true},
      {"overwriting", Keys({Key::Home, "x"}), false},
      {"a move", Keys({Key::Left}), false},
  };
  for (const FullCase& c : cases) {
    LineEditor editor;
    // Fills the line to its limit and leaves the position at the end, in overwrite mode.
    PressAll(editor, std::vector<BiosKey>(LineEditor::kMaxLength, {'7', 0}));
    ASSERT_EQ(editor.Text().size(), LineEditor::kMaxLength);
    EXPECT_EQ(PressAll(editor, c.keys).refused, c.refused) << c.name;
    // The length must stay at the limit whether the key was refused or not.
    EXPECT_EQ(editor.Text().size(), LineEditor::kMaxLength) << c.name;
  }
}

TEST(LineEditorTest, TabFillsWhatFitsBeforeTheLimit) {
  LineEditor editor;
  PressAll(editor, std::vector<BiosKey>(250, {'7', 0}));
  // From 250 the next multiple of 8 is 256, six blanks away, but five fit before the limit of 255.
  // Those five are written and reported as changed, and the key still counts as refused.
  const EditResult result = editor.Press(Key::Tab);
  EXPECT_TRUE(result.refused);
  EXPECT_EQ(editor.Text(), std::string(250, '7') + std::string(5, ' '));
  EXPECT_EQ(result.first, 250u);
  EXPECT_EQ(result.end, 255u);
}

}  // namespace
}  // namespace flonk
