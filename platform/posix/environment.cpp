// The environment on POSIX: the variables in `environ`, called before any thread is started.
#include "platform/environment.h"

#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <vector>

namespace platform {

std::optional<std::string> TakeEnvironmentVariable(const char* name) {
  const char* value = getenv(name);
  if (value == nullptr) return std::nullopt;
  std::string taken = value;
  // Every "name=value" entry, the block the process started with included: unsetenv only
  // drops the pointers, and the bytes stay readable in /proc/<pid>/environ to every process
  // of the user, a command of the run among them.
  const size_t nameLength = strlen(name);
  std::vector<char*> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (strncmp(*entry, name, nameLength) == 0 && (*entry)[nameLength] == '=') entries.push_back(*entry);
  }
  unsetenv(name);
  for (char* entry : entries) memset(entry, 0, strlen(entry));
  return taken;
}

}  // namespace platform
