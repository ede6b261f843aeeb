// What a POSIX system says about itself: the kernel's names and the os-release file.
#pragma once

#include <optional>
#include <string>

namespace platform {

struct KernelIdentity {
  std::string name;     // for example "Linux"
  std::string release;  // for example "6.1.0-18-amd64"
  std::string machine;  // for example "x86_64"
};

/// The running kernel's names; none when the system does not tell them.
std::optional<KernelIdentity> ReadKernelIdentity();

/// The text of the operating system's os-release file (/etc/os-release, or
/// /usr/lib/os-release when that is missing); none when neither can be read.
std::optional<std::string> ReadOsRelease();

}  // namespace platform
