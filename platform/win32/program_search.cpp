// The program search on Windows. The system's tools come from the system folder, never from
// the program's own folder or the working folder, where a downloaded "ping.exe" may lie; the
// program itself is the one beside the running executable.
#include <windows.h>

#include "platform/files.h"
#include "platform/process.h"

namespace platform {
namespace {

bool IsFile(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string SystemFolder() {
  char buffer[MAX_PATH];
  const UINT length = GetSystemDirectoryA(buffer, sizeof buffer);
  return length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string();
}

std::string WindowsFolder() {
  char buffer[MAX_PATH];
  const UINT length = GetSystemWindowsDirectoryA(buffer, sizeof buffer);
  return length > 0 && length < sizeof buffer ? std::string(buffer, length) : std::string();
}

// The system folder, the Windows folder, then the folders of PATH; relative entries (the
// working folder among them) are left out.
std::vector<std::string> SearchFolders() {
  std::vector<std::string> folders = {SystemFolder(), WindowsFolder()};
  const DWORD needed = GetEnvironmentVariableA("PATH", nullptr, 0);
  std::string list(needed, '\0');
  list.resize(needed > 0 ? GetEnvironmentVariableA("PATH", list.data(), needed) : 0);
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find(';', start);
    if (end == std::string::npos) end = list.size();
    std::string folder = list.substr(start, end - start);
    if (folder.size() > 1 && folder.front() == '"' && folder.back() == '"')
      folder = folder.substr(1, folder.size() - 2);
    const bool absolute = (folder.size() > 2 && folder[1] == ':' && (folder[2] == '\\' || folder[2] == '/')) ||
                          folder.starts_with("\\\\");
    if (absolute) folders.push_back(folder);
    start = end + 1;
  }
  std::erase(folders, std::string());
  return folders;
}

// The file name the search looks for: `name`, with ".exe" when its last part has no
// extension.
std::string ProgramFileName(const std::string& name) {
  return FileNameOf(name).find('.') == std::string::npos ? name + kExecutableSuffix : name;
}

}  // namespace

std::string FindProgram(const std::string& name) {
  if (name.empty()) return {};
  const std::string fileName = ProgramFileName(name);
  if (name.find_first_of(kPathSeparators) != std::string::npos || name.find(':') != std::string::npos) {
    return IsFile(name) ? name : fileName;
  }
  const std::string self = ExecutablePath();
  if (SameProgram(fileName, FileNameOf(self))) return self;
  for (const std::string& folder : SearchFolders()) {
    const std::string candidate = FileInFolder(folder, fileName);
    if (IsFile(candidate)) return candidate;
  }
  return {};
}

}  // namespace platform
