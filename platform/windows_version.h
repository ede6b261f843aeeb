// The Windows version record: the fields of OSVERSIONINFOEX that the machine description
// uses. The record is portable, so that the description can be built from one given by
// hand; reading it is the Windows layer's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct WindowsVersionRecord {
  bool extended = false;    // the extended record was read: suiteMask and productType hold
  uint32_t platformId = 0;  // 0 Win32s, 1 Windows 95/98/Me, 2 NT family
  uint32_t majorVersion = 0;
  uint32_t minorVersion = 0;
  uint32_t buildNumber = 0;  // only the low 16 bits are shown
  std::string csdVersion;    // the service-pack text
  uint16_t suiteMask = 0;
  uint8_t productType = 0;  // 1 workstation, 2 domain controller, 3 server
};

/// The running system's record from GetVersionEx: the extended one, else the basic one;
/// none when neither can be read. Windows only.
std::optional<WindowsVersionRecord> ReadWindowsVersion();

}  // namespace platform
