#pragma once
// A machine in the 320 x 200 mode, and a way to check that an operation stops the program with
// the error report.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "machine.h"
#include "screen/cp437.h"
#include "screen/program_end.h"

namespace flonk {

class ScreenTest : public testing::Test {
 protected:
  ScreenTest() { m.screen.SetScreenMode(13); }

  // All 25 text rows one after the other, so that a text wrapped over rows reads in one piece.
  std::string ScreenText() const {
    std::string text;
    for (int row = 1; row <= 25; ++row) text += TextRow(m.screen.Screen(), row);
    return text;
  }

  // Runs `action`, which must end the program after an error, and looks for the report's
  // message on the screen. The key that the end waits for is pressed a few seconds later.
  testing::AssertionResult StopsWith(const std::function<void()>& action,
                                     std::string_view utf8Message) {
    m.host.PressAtTick(m.host.TicksElapsed() + 100, Key::Enter);
    try {
      action();
    } catch (const ProgramEnd& end) {
      if (end.status == 0) return testing::AssertionFailure() << "ended with status 0";
      const std::string text = ScreenText();
      if (text.find(Cp437FromUtf8(utf8Message)) == std::string::npos) {
        return testing::AssertionFailure() << "no \"" << utf8Message << "\" in the text " << text;
      }
      return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "the program went on";
  }

  Machine m;
};

}  // namespace flonk
