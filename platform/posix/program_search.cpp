// The program search on POSIX: a name with a separator as it is, otherwise the running
// executable's folder, then the folders of PATH.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"
#include "platform/process.h"

namespace platform {
namespace {

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// The folders to search: the executable's own, then those of PATH; empty entries (the
// working directory) are left out.
std::vector<std::string> SearchFolders() {
  std::vector<std::string> folders;
  const std::string self = ExecutablePath();
  const size_t slash = self.rfind(kPathSeparator);
  if (slash != std::string::npos) folders.push_back(self.substr(0, slash));
  const char* path = getenv("PATH");
  std::string list = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) folders.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return folders;
}

}  // namespace

std::string FindProgram(const std::string& name) {
  if (name.empty()) return {};
  if (name.find(kPathSeparator) != std::string::npos) return name;
  for (const std::string& folder : SearchFolders()) {
    const std::string candidate = folder + kPathSeparator + name;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return {};
}

}  // namespace platform
