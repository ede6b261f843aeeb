// The path texts of this platform: joining a folder and a name, the name of a path, and
// comparing program names.
#include "platform/files.h"

#include <algorithm>

namespace platform {

std::string FileInFolder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return std::string(".") + kPathSeparator + name;
  if (std::string_view(kPathSeparators).find(folder.back()) != std::string_view::npos) return folder + name;
  return folder + kPathSeparator + name;
}

std::string FileNameOf(const std::string& path) { return path.substr(path.find_last_of(kPathSeparators) + 1); }

bool SameFileName(std::string_view a, std::string_view b) {
#ifdef _WIN32
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
#else
  return a == b;
#endif
}

}  // namespace platform
