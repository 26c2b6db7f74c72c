#pragma once
// The files the game keeps for the player (settings, the last run) are written whole or not at
// all: to a temporary name beside the file, then renamed over it, so that a game ended half-way
// through the writing, or a full disk, never leaves half a file under the name. Nothing here
// stops the game: a file that cannot be written or read is one line of text for the caller to
// tell the user.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace flonk {

// Writes `bytes` as `file`, making its folder first; gives why it could not, else nothing. A
// file that was there keeps its old contents when the writing fails.
std::optional<std::string> SaveFileWhole(const std::filesystem::path& file, std::string_view bytes);

// The contents of `file`, or why it could not be read (in `why`, which says so in a few words:
// "not there", "a folder", "cannot be read", "larger than 16 MB"). A file larger than
// `mostBytes` is refused before it is read, so the memory taken is bounded by the smaller of the
// file's size and the bound.
struct ReadFile {
  std::optional<std::string> bytes;
  std::string why;
};
ReadFile ReadWholeFile(const std::filesystem::path& file, std::uintmax_t mostBytes);

}  // namespace flonk
