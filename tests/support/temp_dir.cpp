/*
 * Names each folder by a clock stamp and a counter shared by the whole process, and moves file
 * contents as unchanged bytes.
 */
#include "tests/support/temp_dir.h"

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>

TempDir::TempDir() {
  static std::atomic<unsigned> serial{0};
  const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
  for (;;) {
    path_ =
        std::filesystem::temp_directory_path() / ("qv3test-" + std::to_string(stamp) + "-" + std::to_string(serial++));
    // False means that the folder already exists, so the next serial number is tried; other
    // failures throw.
    if (std::filesystem::create_directory(path_)) break;
  }
  // Set explicitly because the umask may have removed these rights at creation.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                          std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                          std::filesystem::perms::others_exec);
}

TempDir::~TempDir() {
  // With an error code remove_all reports failures without throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}
