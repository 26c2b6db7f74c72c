#include "host/saved_file.h"

#include <array>
#include <chrono>
#include <fstream>
#include <system_error>
#include <utility>

namespace flonk {

namespace {

// Unique enough that two games saving at once do not write into each other's temporary file:
// the steady clock's count differs between any two calls that could overlap.
std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  std::filesystem::path temporary = file;
  temporary += "." + std::to_string(stamp) + ".tmp";
  return temporary;
}

std::string Reason(const std::error_code& error) {
  return error.message();
}

std::string SizeText(std::uintmax_t bytes) {
  constexpr std::uintmax_t kMegabyte = 1024 * 1024;
  if (bytes >= kMegabyte && bytes % kMegabyte == 0)
    return std::to_string(bytes / kMegabyte) + " MB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

std::optional<std::string> SaveFileWhole(const std::filesystem::path& file,
                                         std::string_view bytes) {
  std::error_code error;
  const std::filesystem::path folder = file.parent_path();
  if (!folder.empty()) {
    std::filesystem::create_directories(folder, error);
    if (error) return "cannot make the folder " + folder.string() + ": " + Reason(error);
  }
  if (std::filesystem::is_directory(file, error)) return file.string() + " is a folder";
  const std::filesystem::path temporary = TemporaryBeside(file);
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write in " + folder.string();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
      std::filesystem::remove(temporary, error);
      return "cannot write " + file.string() + " (the disk may be full)";
    }
  }
  std::filesystem::rename(temporary, file, error);
  if (error) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return "cannot replace " + file.string() + ": " + Reason(error);
  }
  return std::nullopt;
}

ReadFile ReadWholeFile(const std::filesystem::path& file, std::uintmax_t mostBytes) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  // A folder on the way that may not be entered hides whether the file is there.
  if (status.type() == std::filesystem::file_type::none) return {std::nullopt, "cannot be read"};
  if (!std::filesystem::exists(status)) return {std::nullopt, "not there"};
  if (std::filesystem::is_directory(status)) return {std::nullopt, "a folder"};
  const std::string tooLarge = "larger than " + SizeText(mostBytes);
  // The size a regular file claims refuses a huge one before any of it is read; the reading
  // itself stops at the bound too, for what claims no size (a pipe, a device) or grows.
  if (std::filesystem::is_regular_file(status)) {
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (!error && size > mostBytes) return {std::nullopt, tooLarge};
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) return {std::nullopt, "cannot be read"};
  std::string bytes;
  std::array<char, 64 * 1024> chunk{};
  while (in) {
    in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    if (got > mostBytes - bytes.size()) return {std::nullopt, tooLarge};
    bytes.append(chunk.data(), got);
  }
  if (in.bad()) return {std::nullopt, "cannot be read"};
  return {std::move(bytes), {}};
}

}  // namespace flonk
