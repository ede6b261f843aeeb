// Running a small helper program and collecting what it prints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

/// Whether a helper program may reach the user's graphical display.
enum class HelperDisplay {
  kShared,    // as this process: for the desktop's own settings tools
  kWithheld,  // no display: a program that does not understand its arguments cannot open a window
};

/// The most a helper may print; one that prints more is not answering as asked.
inline constexpr size_t kMaxHelperOutput = 64 * 1024;

/// Runs the program `words[0]`, found on the search path and started without a shell, with
/// the other words as its arguments, empty standard input, standard error discarded and the
/// C locale, so that what it prints does not depend on the user's language, and collects its
/// standard output into `output`. False when it cannot start, has not ended within
/// `timeoutMillis` or printed more than kMaxHelperOutput (it is then ended by force, with
/// whatever it started), or ends with a status other than 0.
bool ReadCommandOutput(const std::vector<std::string>& words, uint32_t timeoutMillis, std::string& output,
                       HelperDisplay display = HelperDisplay::kShared);

}  // namespace platform
