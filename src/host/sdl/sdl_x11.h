#pragma once
// What the X11 display needs beyond what SDL does for it.

namespace flonk {

// Makes a late wake-up that SDL sends to a window it has just destroyed harmless. SDL 2.26
// wakes a waiting window through a second connection of its own; when the window closes while
// such a wake-up is on its way, the server answers with BadWindow, and Xlib's default handler
// would end the program with status 1 on a plain close request. Every other X error still goes
// to the handler that was there before. Call before SDL starts its video, so that SDL, which
// puts back the handler it found when it quits, puts back this one.
void IgnoreWakeupsOfDestroyedWindows();

}  // namespace flonk
