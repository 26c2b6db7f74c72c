/*
 * Raises fatal errors and reads their report back from the screen. Raise schedules a key, calls
 * FatalError and turns the ProgramEnd it throws into a status; the tests then look for the report
 * with Where. Positions count characters through rows of 40 read one after the other, so row r
 * starts at 40 * (r - 1) and a report that wraps is still found in one piece.
 */
#include <gtest/gtest.h>

#include <string>

#include "case_name.h"
#include "screen_fixture.h"

namespace flonk {
namespace {

class FatalErrorTest : public ScreenTest {
 protected:
  // Raises the error and gives the status the program ended with; a key is pressed for the
  // wait that follows the report.
  int Raise(int number) {
    // Has to be scheduled before the call, which does not come back here except by the exception.
    m.host.PressAtTick(m.host.TicksElapsed() + 100, Key::Enter);
    try {
      m.screen.FatalError(number);
    } catch (const ProgramEnd& end) {
      return end.status;
    }
    // Reached only if FatalError returns; the 0 then also fails a test that expects an error
    // status.
    ADD_FAILURE() << "FatalError returned";
    return 0;
  }

  // The screen's text is in code page 437, so the message is converted before the search. The code
  // location that follows is left off and has a test of its own.
  static std::string Report(std::string_view utf8Message) {
    return Cp437FromUtf8(utf8Message) + " in Modul FLONK    an Adresse ";
  }

  // Where the text stands in the screen's rows read one after the other.
  std::size_t Where(const std::string& cp437) const { return ScreenText().find(cp437); }
};

struct MessageCase {
  const char* name;
  int number;
  const char* utf8Message;
};

class FatalMessageTest : public FatalErrorTest, public testing::WithParamInterface<MessageCase> {};

TEST_P(FatalMessageTest, ReportsTheMessageModuleAndPlaceAndEndsWithAnError) {
  const MessageCase& c = GetParam();
  m.screen.SetTextPosition(3, 1);
  EXPECT_NE(Raise(c.number), 0);
  // From the start of row 4, wrapping onto the next row.
  EXPECT_EQ(Where(Report(c.utf8Message)), 3u * 40u) << ScreenText();
}

INSTANTIATE_TEST_SUITE_P(
    Table, FatalMessageTest,
    testing::Values(MessageCase{"SyntaxError", 2, "Syntaxfehler"},
                    MessageCase{"OutOfData", 4, "Außerhalb von DATA"},
                    MessageCase{"IllegalFunctionCall", 5, "Unzulässiger Funktionsaufruf"},
                    MessageCase{"Overflow", 6, "Überlauf"},
                    MessageCase{"TypeMismatch", 13, "Unverträgliche Datentypen"}),
    CaseName<MessageCase>);

TEST_F(FatalErrorTest, TheCodeLocationIsEightHexadecimalDigitsWithAColon) {
  Raise(13);
  const std::string text = ScreenText();
  const std::size_t at = text.find(" an Adresse ");
  // Ends the test here, since the position is used for the cut below.
  ASSERT_NE(at, std::string::npos) << text;
  // The searched text is 12 characters long; after it come four digits, a colon and four digits.
  const std::string location = text.substr(at + 12, 9);
  for (std::size_t i = 0; i < location.size(); ++i) {
    const char ch = location[i];
    if (i == 4) {
      EXPECT_EQ(ch, ':') << location;
    } else {
      EXPECT_TRUE((ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F')) << location;
    }
  }
}

struct PlaceCase {
  const char* name;
  int row, column;
  std::string printed;  // at the place, before the error
  int reportRow;        // the row the report starts on
};

class FatalPlaceTest : public FatalErrorTest, public testing::WithParamInterface<PlaceCase> {};

TEST_P(FatalPlaceTest, StartsTheReportOnTheRowBelowTheCursor) {
  const PlaceCase& c = GetParam();
  m.screen.SetTextPosition(static_cast<float>(c.row), static_cast<float>(c.column));
  m.screen.PrintText(c.printed, LineEnd::No);
  Raise(5);
  EXPECT_EQ(Where(Report("Unzulässiger Funktionsaufruf")),
            static_cast<std::size_t>(40 * (c.reportRow - 1)))
      << c.name << "\n"
      << ScreenText();
}

// All three reports start on row 6. Forty characters fill row 5 to its end, yet the cursor still
// counts as on that row, so no extra row is skipped.
INSTANTIATE_TEST_SUITE_P(Table, FatalPlaceTest,
                         testing::Values(PlaceCase{"in the middle of a row", 5, 10, "Hallo", 6},
                                         PlaceCase{"at the start of a row", 5, 1, "", 6},
                                         PlaceCase{"past the last column", 5, 1,
                                                   std::string(40, 'x'), 6}),
                         CaseName<PlaceCase>);

TEST_F(FatalErrorTest, AfterALineEndTheReportLeavesTheRowOfTheCursorEmpty) {
  m.screen.PrintText("Wilkommen!");
  // The line end left the cursor on row 2, so the report starts on row 3, at offset 80.
  Raise(5);
  EXPECT_EQ(TextRow(m.screen.Screen(), 2), std::string(40, ' '));
  EXPECT_EQ(Where(Report("Unzulässiger Funktionsaufruf")), 2u * 40u);
}

TEST_F(FatalErrorTest, OnTheLastRowsTheReportScrollsTheTextUp) {
  m.screen.SetTextPosition(24, 5);
  m.screen.PrintText("Ende", LineEnd::No);
  Raise(4);
  const std::size_t end = Where("Ende");
  ASSERT_NE(end, std::string::npos) << ScreenText();
  EXPECT_LT(end, 23u * 40u);  // moved up from row 24
  // The word began in column 5, so end - 4 is the start of its row and 40 more the start of the
  // next.
  EXPECT_EQ(Where(Report("Außerhalb von DATA")), end - 4 + 40) << ScreenText();
}

TEST_F(FatalErrorTest, ReportIsDrawnInTheTextColour) {
  m.screen.SetTextColour(10);
  Raise(5);
  int green = 0;
  // Pixel rows 8 to 15 are text row 2, where the report starts when the cursor is on row 1.
  for (int y = 8; y < 16; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const int colour = PixelAt(m.screen.Screen(), x, y);
      EXPECT_TRUE(colour == 0 || colour == 10) << x << ", " << y << ": " << colour;
      green += colour == 10;
    }
  }
  // The loop alone would also accept a row left wholly black.
  EXPECT_GT(green, 0);
}

}  // namespace
}  // namespace flonk
