// The registry, read only, through the ANSI calls.
#include "platform/registry.h"

#include <windows.h>

namespace platform {
namespace {

constexpr DWORD kValueCapacity = 1024;

}  // namespace

int OpenMachineKeyError(std::string_view path) {
  HKEY key = nullptr;
  const LONG opened = RegOpenKeyExA(HKEY_LOCAL_MACHINE, std::string(path).c_str(), 0, KEY_QUERY_VALUE, &key);
  if (opened == ERROR_SUCCESS) RegCloseKey(key);
  return static_cast<int>(opened);
}

std::optional<std::string> ReadMachineValue(std::string_view path, std::string_view name) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, std::string(path).c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  char buffer[kValueCapacity] = {};
  DWORD size = kValueCapacity;
  const LONG read =
      RegQueryValueExA(key, std::string(name).c_str(), nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  if (read != ERROR_SUCCESS) return std::nullopt;
  // A value that fills the buffer without its NUL is cut at the buffer's end.
  const std::string_view text(buffer, size < kValueCapacity ? size : kValueCapacity);
  return std::string(text.substr(0, text.find('\0')));
}

}  // namespace platform
