// The environment on Windows: the process's block, which children inherit and which the
// system rewrites in place when a variable goes, and the C runtime's copy, which getenv
// reads; called before any thread is started.
#include "platform/environment.h"

#include <stdlib.h>
#include <string.h>
#include <windows.h>

#include <vector>

namespace platform {

std::optional<std::string> TakeEnvironmentVariable(const char* name) {
  const DWORD needed = GetEnvironmentVariableA(name, nullptr, 0);
  if (needed == 0) return std::nullopt;
  std::string taken(needed, '\0');
  const DWORD length = GetEnvironmentVariableA(name, taken.data(), needed);
  taken.resize(length < needed ? length : 0);
  // The C runtime's "name=value" entries are wiped before it lets go of them.
  const size_t nameLength = strlen(name);
  std::vector<char*> entries;
  for (char** entry = _environ; entry != nullptr && *entry != nullptr; ++entry) {
    if (_strnicmp(*entry, name, nameLength) == 0 && (*entry)[nameLength] == '=') entries.push_back(*entry);
  }
  for (char* entry : entries) memset(entry + nameLength + 1, 0, strlen(entry + nameLength + 1));
  _putenv_s(name, "");
  SetEnvironmentVariableA(name, nullptr);
  return taken;
}

}  // namespace platform
