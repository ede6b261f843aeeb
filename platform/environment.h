// The process's environment variables.
#pragma once

#include <optional>
#include <string>

namespace platform {

/// The value of the environment variable `name`, which is removed from the environment, so
/// that no child process started later inherits it (a secret handed over this way), and
/// wiped from the process's environment block, where other processes could read it (on
/// Linux /proc/<pid>/environ); none when it is not set. Call it before any thread starts.
std::optional<std::string> TakeEnvironmentVariable(const char* name);

}  // namespace platform
