// The browser, proxy and mail-client lines, from the registry-like settings and the proxy
// settings of the machine.
#include "sysinfo/browser_info.h"

#include "sysinfo/detected_proxy.h"

namespace {

constexpr std::string_view kInternetExplorerKey = "SOFTWARE\\Microsoft\\Internet Explorer";
constexpr std::string_view kOutlookKey = "SOFTWARE\\Microsoft\\Outlook\\Version Info";
constexpr std::string_view kOutlookExpressKey = "SOFTWARE\\Microsoft\\Outlook Express\\Version Info";

// One mail-client line when its key exists: the label and the "Current" value.
std::string MailClientLine(MachineSettings& settings, std::string_view key, const char* label) {
  if (settings.OpenKeyError(key) != 0) return {};
  return label + settings.ReadValue(key, "Current").value_or("") + "\r\n";
}

}  // namespace

std::string DescribeIEVersion(MachineSettings& settings) {
  std::string text = "IE Version: ";
  if (const int error = settings.OpenKeyError(kInternetExplorerKey); error != 0) {
    text += settings.ErrorMessage(error);
  } else {
    if (const auto version = settings.ReadValue(kInternetExplorerKey, "Version")) text += *version;
    if (const auto build = settings.ReadValue(kInternetExplorerKey, "Build")) text += ", (build:" + *build + ")";
  }
  return text + "\r\n";
}

std::string DescribeIEProxy(MachineSettings& settings) {
  std::string text = "IE Proxy: ";
  if (const auto proxy = settings.QueryProxy()) {
    switch (proxy->accessType) {
      case kProxyAccessPreconfig:
        text += "Applies only when setting proxy information. ";
        break;
      case kProxyAccessDirect:
        text += "Internet accessed through a direct connection. ";
        break;
      case kProxyAccessProxy:
        text += "Internet accessed using a proxy: " + proxy->proxyList;
        SetDetectedProxy(proxy->proxyList);
        break;
      default:
        break;
    }
  }
  return text + "\r\n";
}

std::string DescribeMailClients(MachineSettings& settings) {
  return MailClientLine(settings, kOutlookKey, "Outlook Version: ") +
         MailClientLine(settings, kOutlookExpressKey, "Outlook(E) Version: ");
}

std::string GetIEVersionText() { return DescribeIEVersion(SystemMachineSettings()); }
std::string GetIEProxyText() { return DescribeIEProxy(SystemMachineSettings()); }
std::string GetMailClientText() { return DescribeMailClients(SystemMachineSettings()); }
