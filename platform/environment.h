// The process's environment variables.
#pragma once

#include <optional>
#include <string>

namespace platform {

/// The value of the environment variable `name`, which is removed from the environment, so
/// that no child process started later inherits it (a secret handed over this way); none
/// when it is not set.
std::optional<std::string> TakeEnvironmentVariable(const char* name);

}  // namespace platform
