#pragma once
// SDL's keyboard events read as the PC BIOS reported keys: control keys and extended keys
// from the key going down, printable characters from the typed text.
#include <SDL_keyboard.h>

#include <optional>
#include <string>
#include <string_view>

#include "screen/bios_keys.h"

namespace flonk {

// The press a key going down gives by itself, or nothing when its character comes as typed
// text or when it gives none (Shift, Ctrl or Alt alone, keys the BIOS did not report).
std::optional<BiosKey> BiosKeyFor(SDL_Keycode key, SDL_Scancode scan, Uint16 mod);

// Alt+Enter switches fullscreen; the game never sees it.
bool IsFullscreenToggle(SDL_Scancode scan, Uint16 mod);

// Either Alt key, whose going down may be the start of Alt+Enter.
bool IsAltKey(SDL_Scancode scan);

// Whether the text that a key typed with these modifiers is to be ignored: with Ctrl the press
// came from the key itself, with the left Alt it was not typing. AltGr keeps its characters;
// a right Alt that only gives the key's own letter is a plain Alt.
bool IgnoresText(Uint16 mod, SDL_Keycode key, std::string_view utf8);

// Typed text as code page 437 characters, one press each; characters the code page lacks and
// control characters (those come from the key events) are left out.
std::string TypedCharacters(const char* utf8);

}  // namespace flonk
