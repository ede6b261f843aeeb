// The machine's settings on POSIX systems: there is no registry, so every key is missing;
// the proxy comes from the http_proxy (or HTTP_PROXY) environment variable, or else from
// GNOME's proxy settings.
#include <cstdlib>

#include "platform/error_codes.h"
#include "sysinfo/desktop_proxy.h"
#include "sysinfo/machine_settings.h"
#include "sysinfo/proxy_address.h"

namespace {

// The proxy address of the environment, the lower-case name first as most tools read it.
std::string EnvironmentProxy() {
  for (const char* name : {"http_proxy", "HTTP_PROXY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

class PosixMachineSettings final : public MachineSettings {
 public:
  int OpenKeyError(std::string_view) override { return platform::kErrorFileNotFound; }
  std::optional<std::string> ReadValue(std::string_view, std::string_view) override { return std::nullopt; }
  std::string ErrorMessage(int code) override { return platform::SystemErrorMessage(code); }

  std::optional<ProxySettings> QueryProxy() override {
    std::string proxyList = ProxyListFromAddress(EnvironmentProxy());
    if (proxyList.empty()) proxyList = ReadGnomeProxyList();
    if (proxyList.empty()) return ProxySettings{kProxyAccessDirect, {}};
    return ProxySettings{kProxyAccessProxy, proxyList};
  }
};

}  // namespace

MachineSettings& SystemMachineSettings() {
  static PosixMachineSettings settings;
  return settings;
}
