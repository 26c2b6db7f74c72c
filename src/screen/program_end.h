#pragma once
// Ending the program unwinds back to main with this, so that callers and tests see the end.

namespace flonk {

struct ProgramEnd {
  int status = 0;
};

}  // namespace flonk
