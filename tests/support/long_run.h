#pragma once
// A long run of the whole program scripted on a virtual host: the intro watched to just before
// its end, the title, then game after game at slowness 2.5 (whose circle never moves) with a
// while at the menu before each, and the menu's quit.
#include <cstdint>

#include "host/virtual/virtual_host.h"

namespace flonk {

struct LongRun {
  int games = 0;
  std::int64_t firstMenuKeyTick = 0;  // the "1" that starts the first game
};

// Scripts games until `ticks` have gone (10,915 is ten minutes).
LongRun ScriptLongRun(VirtualHost& host, std::int64_t ticks);

}  // namespace flonk
