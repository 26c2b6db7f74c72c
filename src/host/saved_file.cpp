#include "host/saved_file.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <system_error>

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

ReadFile ReadWholeFile(const std::filesystem::path& file) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) return {std::nullopt, "not there"};
  if (std::filesystem::is_directory(status)) return {std::nullopt, "a folder"};
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) return {std::nullopt, "cannot be read"};
  return {text.str(), {}};
}

}  // namespace flonk
