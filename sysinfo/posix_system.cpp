// The "OS: " line of a POSIX system from its os-release text and the kernel's names.
#include "sysinfo/os_version.h"
#include "sysinfo/quoted_value.h"

std::optional<std::string> PrettyNameOf(std::string_view osRelease) {
  constexpr std::string_view kKey = "PRETTY_NAME=";
  while (!osRelease.empty()) {
    const size_t end = osRelease.find('\n');
    std::string_view line = osRelease.substr(0, end);
    osRelease = end == std::string_view::npos ? std::string_view() : osRelease.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.starts_with(kKey)) return Unquoted(line.substr(kKey.size()));
  }
  return std::nullopt;
}

std::string DescribePosixSystem(const std::optional<std::string>& osRelease,
                                const std::optional<platform::KernelIdentity>& kernel) {
  std::optional<std::string> name = osRelease ? PrettyNameOf(*osRelease) : std::nullopt;
  if (!name && kernel) name = kernel->name;
  if (!name) return "OS: (unable to known)\r\n";
  std::string text = "OS: " + *name;
  if (kernel) text += " (Kernel " + kernel->release + " " + kernel->machine + ")";
  return text + "\r\n";
}
