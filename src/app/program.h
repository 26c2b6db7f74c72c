#pragma once
#include <functional>

#include "frontend/title.h"
#include "game/game_state.h"
#include "host/replay_file.h"
#include "pictures/pictures.h"
#include "screen/facility.h"

namespace flonk {

// Everything that lives for the whole run.
struct Program {
  GameState state;
  Pictures pictures;
  TitleLetters letters;
  // Told each game won, as its victory screen shows it; the run's own state stays the same
  // size however many games it holds.
  std::function<void(const WonGame&)> onWin;

  // Start-up and front end, then game after game; leaves only by ProgramEnd.
  [[noreturn]] void Run(ScreenFacility& screen);
  // One game from its set-up to the catch.
  void PlayOneGame(ScreenFacility& screen);
};

// The whole run on a fresh Program, unwound back to the caller: the status the program ended
// with, and the games it won.
ReplayResult RunProgram(ScreenFacility& screen);
int RunProgramToEnd(ScreenFacility& screen);

}  // namespace flonk
