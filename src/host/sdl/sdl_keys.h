#pragma once
// SDL's keyboard events in the terms every host's keys are given in: control keys and
// extended keys from the key going down, printable characters from the typed text that SDL
// sends after it.
#include <SDL_events.h>

#include "host/key_events.h"

namespace flonk {

// A key going down, repeating or coming up, or its text (SDL_KEYDOWN, SDL_KEYUP,
// SDL_TEXTINPUT); the report's text points into the event.
KeyReport SdlKeyReport(const SDL_Event& event);

}  // namespace flonk
