#pragma once
// Where F12 saves: the folder the user keeps pictures in, as the desktop names it. Each system
// finds its candidates in its own way, in a file of its own; the choice among them is shared.
#include <filesystem>
#include <span>

namespace flonk {

// The pictures folder, else the current folder. Read afresh at each call, so that a folder
// made while the game runs is found.
std::filesystem::path PicturesFolder();

// The first of `candidates` that is a folder; the current folder when none is.
std::filesystem::path FirstFolder(std::span<const std::filesystem::path> candidates);

}  // namespace flonk
