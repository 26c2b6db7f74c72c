// The report of a run-time error, as the program's runtime wrote it, and the end that follows.
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "screen/cp437.h"
#include "screen/error_messages.h"
#include "screen/facility.h"
#include "screen/program_end.h"

namespace flonk {

namespace {

// The program's main module, as the report names it (padded to 8 characters).
constexpr std::string_view kModule = "FLONK   ";
// The code segment the report gives; the offset is the error number, one place per error.
constexpr unsigned kCodeSegment = 0x1000;
constexpr int kErrorStatus = 1;
// The pause after an error report, so that a key already on its way does not pass it by.
constexpr Micros kErrorPause = std::chrono::milliseconds(500);

std::string CodeLocation(int number) {
  char text[16];
  std::snprintf(text, sizeof text, "%04X:%04X", kCodeSegment,
                static_cast<unsigned>(number) & 0xFFFF);
  return text;
}

}  // namespace

void ScreenFacility::FatalError(int number) {
  // The report starts at the beginning of the row below the cursor's, in the text colour of the
  // moment, like any other printed text.
  NewLine();
  PrintText(ErrorMessage(number) + " in Modul " + std::string(kModule) + " an Adresse " +
            CodeLocation(number));
  EndAfterError(kErrorStatus);
}

void ScreenFacility::EndProgram() {
  throw ProgramEnd{0};
}

void ScreenFacility::EndAfterError(int status) {
  // From here on, closing the window is an end after the error too.
  quitStatus_ = status;
  PrintText({}, LineEnd::Yes);
  PrintText(Cp437FromUtf8("Beliebige Taste zum Fortsetzen drücken"), LineEnd::No);
  Delay(kErrorPause);
  keys_.Clear();
  WaitForKeyPress();
  PrintText({}, LineEnd::Yes);
  throw ProgramEnd{status};
}

}  // namespace flonk
