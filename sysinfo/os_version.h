// The "OS: " line of the machine description: the Windows version from its version record
// and registry, or a POSIX system as it names itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system_identity.h"
#include "platform/windows_version.h"
#include "sysinfo/machine_settings.h"

using WindowsVersionRecord = platform::WindowsVersionRecord;

/// The Windows version line for `record` (none when no version record could be read):
/// "OS: ", product name, edition, service pack and build, CR LF, by the fixed table of the
/// versions it knows. `registry` answers the product options, read only when the record is
/// not the extended one, and the NT 4.0 Service Pack 6A hotfix key.
std::string DescribeWindowsVersion(const std::optional<WindowsVersionRecord>& record, MachineSettings& registry);

/// The PRETTY_NAME of an os-release text, unquoted; none when it has none.
std::optional<std::string> PrettyNameOf(std::string_view osRelease);

/// The POSIX system line: "OS: ", the system's pretty name (the kernel's name when the
/// os-release text has none), " (Kernel ", the kernel release, a blank, the machine, ")",
/// CR LF; the parts that cannot be read are left out, and "OS: (unable to known)" stands
/// when nothing can be.
std::string DescribePosixSystem(const std::optional<std::string>& osRelease,
                                const std::optional<platform::KernelIdentity>& kernel);

/// The line for this machine.
std::string GetOSVersionText();
