// The machine's settings on POSIX systems: there is no registry, so every key is missing;
// the proxy comes from the http_proxy (or HTTP_PROXY) environment variable, or else from
// GNOME's proxy settings.
#include "sysinfo/machine_settings.h"

#include <cstdlib>

#include "platform/command_output.h"
#include "platform/error_codes.h"
#include "sysinfo/desktop_proxy.h"
#include "sysinfo/proxy_address.h"

namespace {

// gsettings reads the settings database directly; a tool that takes longer is not answering.
constexpr uint32_t kReadTimeoutMillis = 3000;

// One GNOME proxy setting as text; empty when it cannot be read.
std::string ReadSetting(const char* schema, const char* key) {
  std::string printed;
  if (!platform::ReadCommandOutput({"gsettings", "get", schema, key}, kReadTimeoutMillis, printed)) return {};
  return GSettingsValueText(printed);
}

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

std::string ReadGnomeProxyList() {
  const std::string mode = ReadSetting("org.gnome.system.proxy", "mode");
  if (mode != "manual") return {};
  return GnomeProxyList(mode, ReadSetting("org.gnome.system.proxy.http", "host"),
                        ReadSetting("org.gnome.system.proxy.http", "port"));
}

// Never destroyed: a run's thread, which nothing waits for, may still read the settings while
// the process ends.
MachineSettings& SystemMachineSettings() {
  static PosixMachineSettings* const settings = new PosixMachineSettings;
  return *settings;
}
