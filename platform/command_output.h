// Running a small helper program and collecting what it prints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// Runs the program `words[0]`, found on the search path and started without a shell, with
/// the other words as its arguments, empty standard input and standard error discarded, and
/// collects its standard output into `output`. False when it cannot start, has not ended
/// within `timeoutMillis` (it is then ended by force) or ends with a status other than 0.
bool ReadCommandOutput(const std::vector<std::string>& words, uint32_t timeoutMillis, std::string& output);

}  // namespace platform
