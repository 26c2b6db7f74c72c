#include <algorithm>
#include <array>
#include <string>

#include "screen/error_messages.h"
#include "screen/facility.h"
#include "screen/line_editor.h"
#include "screen/number_parse.h"
#include "screen/raster.h"

namespace flonk {

namespace {
// The mark of the edit position blinks with this phase: an underline, taller while inserting.
constexpr Micros kMarkPhase{230'000};
constexpr int kMarkHeight = 2;
constexpr int kInsertMarkHeight = 4;
// Exit status of an end forced by Ctrl+C during an entry.
constexpr int kInterruptedStatus = 1;

struct Complaint {
  EntryVerdict verdict;
  ErrorNumber error;
};
constexpr std::array kComplaints = {
    Complaint{EntryVerdict::Overflow, kOverflow},
    Complaint{EntryVerdict::TypeMismatch, kTypeMismatch},
};
}  // namespace

// The entry on the screen: where each of its places stands, redrawing the places a key
// changed, the blinking mark of the edit position, and the scrolling of an entry that runs
// past the last row of the text window.
class ScreenFacility::EntryView {
 public:
  explicit EntryView(ScreenFacility& screen)
      : screen_(screen),
        startRow_(screen.cursor_.row),
        startColumn_(screen.cursor_.column),
        windowRow_(std::min(startRow_, kTextWindowRows)) {}

  // The entry wraps as printed text does: its first row is the start row, even row 25 below the
  // text window, and a wrap from row 25 lands on row 24 like a line end there.
  TextCursor Cell(std::size_t place) const {
    const int line = Line(place);
    const int column = 1 + (startColumn_ - 1 + static_cast<int>(place)) % kTextColumns;
    return {line == 0 ? startRow_ : windowRow_ + line, column};
  }

  // Scrolls the text window until `place` lies in it. Row 25 is not scrolled.
  void Reveal(std::size_t place) {
    while (Line(place) > 0 && Cell(place).row > kTextWindowRows && windowRow_ > 1) {
      screen_.ScrollTextWindow();
      if (startRow_ <= kTextWindowRows) --startRow_;
      --windowRow_;
    }
  }

  void Redraw(const std::string& text, std::size_t first, std::size_t end) {
    for (std::size_t place = first; place < end; ++place) {
      Reveal(place);
      DrawCell(Cell(place), place < text.size() ? text[place] : ' ');
    }
    if (first < end) screen_.Changed();
  }

  // The mark is drawn with exclusive-or, so that taking it away gives back what it covered.
  void ShowMark(const LineEditor& editor) {
    if (markShown_) return;
    Reveal(editor.Position());
    markCell_ = Cell(editor.Position());
    markHeight_ = editor.Inserting() ? kInsertMarkHeight : kMarkHeight;
    FlipMark();
  }

  void HideMark() {
    if (markShown_) FlipMark();
  }

  void ToggleMark(const LineEditor& editor) {
    if (markShown_) {
      HideMark();
    } else {
      ShowMark(editor);
    }
  }

  // Leaves the text cursor on the edit position.
  void PlaceCursor(std::size_t place) { screen_.cursor_ = Cell(place); }

  // Leaves the text cursor where the entry began, which may be past column 40.
  void PlaceCursorAtStart() { screen_.cursor_ = {startRow_, startColumn_}; }

 private:
  void FlipMark() {
    const int left = kTextCell * (markCell_.column - 1);
    const int bottom = kTextCell * markCell_.row - 1;
    const auto colour = static_cast<std::uint8_t>(screen_.textColour_);
    for (int y = bottom - markHeight_ + 1; y <= bottom; ++y) {
      for (int x = left; x < left + kTextCell; ++x) {
        screen_.pixels_[PixelIndex(x, y)] ^= colour;
      }
    }
    screen_.Changed();
    markShown_ = !markShown_;
  }

  void DrawCell(TextCursor cell, char c) {
    screen_.cursor_ = cell;
    screen_.PutCharacter(static_cast<std::uint8_t>(c));
  }

  // The row of the entry that `place` lies on, counted from 0 at the start row.
  int Line(std::size_t place) const {
    return (startColumn_ - 1 + static_cast<int>(place)) / kTextColumns;
  }

  ScreenFacility& screen_;
  int startRow_;
  int startColumn_;
  // What the rows after the first count from: the start row, or 24 for a start on row 25.
  int windowRow_;
  bool markShown_ = false;
  TextCursor markCell_;
  int markHeight_ = 0;
};

std::string ScreenFacility::ReadLine() {
  EntryView view(*this);
  LineEditor editor;
  view.ShowMark(editor);
  Micros nextBlink = Now() + kMarkPhase;
  for (;;) {
    while (keys_.Empty()) {
      if (Now() >= nextBlink) {
        view.ToggleMark(editor);
        nextBlink = Now() + kMarkPhase;
      }
      SleepUntil(nextBlink);
    }
    view.HideMark();
    const EditResult edit = editor.Press(keys_.Pop());
    if (edit.refused) host_.Beep();
    view.Redraw(editor.Text(), edit.first, edit.end);
    switch (edit.outcome) {
      case EditOutcome::Editing:
        break;
      case EditOutcome::Entered:
        // The line end that follows goes to the row after the entry's last character, or
        // after the prompt's for an empty entry.
        if (editor.Text().empty()) {
          view.PlaceCursorAtStart();
        } else {
          view.PlaceCursor(editor.Text().size() - 1);
        }
        return editor.Text();
      case EditOutcome::Interrupted:
        view.PlaceCursor(editor.Position());
        PrintText("*Unterbrochen*", LineEnd::No);
        EndAfterError(kInterruptedStatus);
    }
    view.ShowMark(editor);
    nextBlink = Now() + kMarkPhase;
  }
}

float ScreenFacility::InputNumber(std::string_view cp437Prompt) {
  for (;;) {
    PrintText(cp437Prompt, LineEnd::No);
    PrintText("? ", LineEnd::No);
    const std::string entry = ReadLine();
    PrintText({}, LineEnd::Yes);
    const ParsedEntry parsed = ParseEntry(entry);
    if (parsed.verdict == EntryVerdict::Number) return parsed.value;
    for (const Complaint& complaint : kComplaints) {
      if (complaint.verdict != parsed.verdict) continue;
      PrintText({}, LineEnd::Yes);
      PrintText(ErrorMessage(complaint.error), LineEnd::No);
    }
    PrintText({}, LineEnd::Yes);
    PrintText("Korrigieren Sie die Eingabe", LineEnd::Yes);
  }
}

}  // namespace flonk
