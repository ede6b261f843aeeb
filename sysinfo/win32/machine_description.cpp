// The machine description of Windows: the version record and the registry's Internet
// Explorer, proxy and mail-client settings.
#include "platform/windows_version.h"
#include "sysinfo/browser_info.h"
#include "sysinfo/os_version.h"

std::string GetOSVersionText() {
  return DescribeWindowsVersion(platform::ReadWindowsVersion(), SystemMachineSettings());
}
std::string GetIEVersionText() { return DescribeIEVersion(SystemMachineSettings()); }
std::string GetIEProxyText() { return DescribeIEProxy(SystemMachineSettings()); }
std::string GetMailClientText() { return DescribeMailClients(SystemMachineSettings()); }
