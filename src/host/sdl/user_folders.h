#pragma once
// The folders where the game keeps what it writes for the player, each the system's own place
// for such files, with a folder "flonk" of the game's inside: the settings a player chose
// (Linux: $XDG_CONFIG_HOME, else ~/.config; Windows: the roaming application data) and the
// state it keeps between runs (Linux: $XDG_STATE_HOME, else ~/.local/state; Windows: the local
// application data). Empty when the system names no such place (no HOME): then nothing is kept.
// Neither is made here; the file's writer makes it when it writes.
#include <filesystem>

namespace flonk {

std::filesystem::path SettingsFolder();
std::filesystem::path StateFolder();

}  // namespace flonk
