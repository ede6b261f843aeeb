// The kernel's names from uname and the os-release file.
#include "platform/system_identity.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

namespace platform {

std::optional<KernelIdentity> ReadKernelIdentity() {
  utsname names;
  if (uname(&names) != 0) return std::nullopt;
  return KernelIdentity{names.sysname, names.release, names.machine};
}

// The first file that opens decides the result; the second path is tried only when the first
// cannot be opened.
std::optional<std::string> ReadOsRelease() {
  for (const char* path : {"/etc/os-release", "/usr/lib/os-release"}) {
    std::ifstream file(path, std::ios::binary);
    if (!file) continue;
    std::ostringstream text;
    // Inserting an empty file only sets failbit on the stream, so the caller gets an empty text,
    // not nullopt.
    text << file.rdbuf();
    return text.str();
  }
  return std::nullopt;
}

}  // namespace platform
