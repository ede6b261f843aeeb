// The version record from GetVersionEx: the extended record first, else the basic one.
#include "platform/windows_version.h"

#include <windows.h>

namespace platform {

std::optional<WindowsVersionRecord> ReadWindowsVersion() {
  OSVERSIONINFOEXA info{};
  info.dwOSVersionInfoSize = sizeof info;
  WindowsVersionRecord record;
  // GetVersionEx is deprecated, not gone: what it reports is what the description is about.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  record.extended = GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info));
  if (!record.extended) {
    info = {};
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOA);
    if (!GetVersionExA(reinterpret_cast<OSVERSIONINFOA*>(&info))) return std::nullopt;
  }
#pragma GCC diagnostic pop
  record.platformId = info.dwPlatformId;
  record.majorVersion = info.dwMajorVersion;
  record.minorVersion = info.dwMinorVersion;
  record.buildNumber = info.dwBuildNumber;
  record.csdVersion.assign(info.szCSDVersion, strnlen(info.szCSDVersion, sizeof info.szCSDVersion));
  if (record.extended) {
    record.suiteMask = info.wSuiteMask;
    record.productType = info.wProductType;
  }
  return record;
}

}  // namespace platform
