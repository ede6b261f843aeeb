// The Windows registry, read only: keys under HKEY_LOCAL_MACHINE and their text values.
// Windows alone has this service.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// 0 when the key `path` under HKEY_LOCAL_MACHINE opens for reading its values, otherwise
/// the system error code of the open.
int OpenMachineKeyError(std::string_view path);

/// Value `name` of key `path` under HKEY_LOCAL_MACHINE, read into a 1024-byte buffer and
/// taken up to its first NUL; none when the key or value is missing, unreadable or longer.
std::optional<std::string> ReadMachineValue(std::string_view path, std::string_view name);

}  // namespace platform
