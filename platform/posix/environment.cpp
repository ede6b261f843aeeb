// The environment on POSIX: getenv and unsetenv, called before any thread is started.
#include "platform/environment.h"

#include <stdlib.h>

namespace platform {

std::optional<std::string> TakeEnvironmentVariable(const char* name) {
  const char* value = getenv(name);
  if (value == nullptr) return std::nullopt;
  std::string taken = value;
  unsetenv(name);
  return taken;
}

}  // namespace platform
