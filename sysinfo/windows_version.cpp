// The Windows version line: the decision table over the version record, written for the
// Windows versions of its time; later versions fall through it without a product name.
#include <algorithm>

#include "sysinfo/os_version.h"

namespace {

constexpr std::string_view kProductOptionsKey = "SYSTEM\\CurrentControlSet\\Control\\ProductOptions";
constexpr std::string_view kHotfixKey = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Hotfix\\Q246009";

constexpr uint16_t kSuiteEnterprise = 0x0002;
constexpr uint16_t kSuiteDatacenter = 0x0080;
constexpr uint16_t kSuitePersonal = 0x0200;
constexpr uint16_t kSuiteBlade = 0x0400;
constexpr uint8_t kWorkstation = 1;
constexpr uint8_t kServer = 3;

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// Windows 95, 98 and Me: the second character of the service-pack text marks the release.
std::string Windows9xName(const WindowsVersionRecord& r) {
  if (r.majorVersion != 4) return {};
  const char release = r.csdVersion.size() > 1 ? r.csdVersion[1] : '\0';
  switch (r.minorVersion) {
    case 0:
      return std::string("Microsoft Windows 95 ") + (release == 'C' || release == 'B' ? "OSR2 " : "");
    case 10:
      return std::string("Microsoft Windows 98 ") + (release == 'A' ? "SE " : "");
    case 90:
      return "Microsoft Windows Millennium Edition ";
    default:
      return {};
  }
}

std::string NtProductName(const WindowsVersionRecord& r) {
  if (r.majorVersion <= 4) return "Microsoft Windows NT ";
  if (r.majorVersion != 5) return {};
  switch (r.minorVersion) {
    case 2:
      return "Microsoft Windows Server&nbsp;2003 family, ";
    case 1:
      return "Microsoft Windows XP ";
    case 0:
      return "Microsoft Windows 2000 ";
    default:
      return {};
  }
}

std::string ServerEdition(const WindowsVersionRecord& r) {
  const uint16_t suite = r.suiteMask;
  if (r.majorVersion == 5 && r.minorVersion == 2) {
    if (suite & kSuiteDatacenter) return "Datacenter Edition ";
    if (suite & kSuiteEnterprise) return "Enterprise Edition ";
    if (suite == kSuiteBlade) return "Web Edition ";
    return "Standard Edition ";
  }
  if (r.majorVersion == 5 && r.minorVersion == 0) {
    if (suite & kSuiteDatacenter) return "Datacenter Server ";
    if (suite & kSuiteEnterprise) return "Advanced Server ";
    return "Server ";
  }
  return std::string("Server 4.0") + (suite & kSuiteEnterprise ? ", Enterprise Edition " : "");
}

// The edition as the extended record's product type tells it.
std::string ExtendedEdition(const WindowsVersionRecord& r) {
  if (r.productType == kWorkstation) {
    if (r.majorVersion == 4) return "Workstation 4.0 ";
    return r.suiteMask & kSuitePersonal ? "Home Edition " : "Professional ";
  }
  if (r.productType == kServer) return ServerEdition(r);
  return {};
}

// The edition as the registry's product options tell it, with the version numbers.
std::string ProductOptionsEdition(const WindowsVersionRecord& r, std::string_view productType) {
  std::string edition;
  if (EqualsIgnoringCase(productType, "WINNT")) edition = "Workstation ";
  if (EqualsIgnoringCase(productType, "LANMANNT")) edition = "Server ";
  if (EqualsIgnoringCase(productType, "SERVERNT")) edition = "Advanced Server ";
  return edition + std::to_string(r.majorVersion) + "." + std::to_string(r.minorVersion) + " ";
}

std::string ServicePackAndBuild(const WindowsVersionRecord& r, MachineSettings& registry) {
  const std::string build = std::to_string(r.buildNumber & 0xFFFF);
  if (r.majorVersion == 4 && EqualsIgnoringCase(r.csdVersion, "Service Pack 6") &&
      registry.OpenKeyError(kHotfixKey) == 0) {
    return "Service Pack 6A (Build " + build + ")";
  }
  return r.csdVersion + " (Build " + build + ")";
}

}  // namespace

std::string DescribeWindowsVersion(const std::optional<WindowsVersionRecord>& record, MachineSettings& registry) {
  std::string text = "OS: ";
  if (!record) return text + "(unable to known)\r\n";
  const WindowsVersionRecord& r = *record;
  if (r.platformId == 0) text += "Microsoft Win32s";
  if (r.platformId == 1) text += Windows9xName(r);
  if (r.platformId == 2) {
    text += NtProductName(r);
    if (r.extended) {
      text += ExtendedEdition(r);
    } else {
      const std::optional<std::string> productType = registry.ReadValue(kProductOptionsKey, "ProductType");
      if (!productType) return text + "\r\n";  // without the edition, no service pack or build either
      text += ProductOptionsEdition(r, *productType);
    }
    text += ServicePackAndBuild(r, registry);
  }
  return text + "\r\n";
}
