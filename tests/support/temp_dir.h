// A fresh folder for one test, removed with everything in it when the test ends.
#pragma once

#include <filesystem>
#include <string>

class TempDir {
 public:
  /// Creates a new folder under the system's temporary folder, readable by every user (the
  /// servers' workers run unprivileged).
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

/// The whole content of a file, or an empty text when it cannot be read.
std::string ReadFileBytes(const std::string& path);
/// Writes `bytes` as the whole content of a file.
void WriteFileBytes(const std::string& path, const std::string& bytes);
