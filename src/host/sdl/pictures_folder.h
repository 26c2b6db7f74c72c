#pragma once
// Where F12 saves: the folder the user keeps pictures in, as the desktop names it. Each system
// finds it in its own way, in a file of its own.
#include <filesystem>

namespace flonk {

// The pictures folder, else the current folder. Read afresh at each call, so that a folder
// made while the game runs is found.
std::filesystem::path PicturesFolder();

}  // namespace flonk
