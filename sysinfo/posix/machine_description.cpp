// The machine description of a POSIX system: its own name and kernel, the desktop's default
// browser and mail client where Windows names Internet Explorer and Outlook, and the proxy
// of the environment or the desktop.
#include "platform/system_identity.h"
#include "sysinfo/browser_info.h"
#include "sysinfo/os_version.h"

namespace {

// What the desktop's helpers may take together for one line: they usually answer within a
// tenth of a second, and a run's log should not wait long for its head.
constexpr uint32_t kDesktopBudgetMillis = 3000;

}  // namespace

std::string GetOSVersionText() {
  return DescribePosixSystem(platform::ReadOsRelease(), platform::ReadKernelIdentity());
}

std::string GetIEVersionText() { return DescribeDefaultBrowser(*SystemDesktop(kDesktopBudgetMillis)); }
std::string GetIEProxyText() { return DescribeIEProxy(SystemMachineSettings()); }
std::string GetMailClientText() { return DescribeDefaultMailClient(*SystemDesktop(kDesktopBudgetMillis)); }
