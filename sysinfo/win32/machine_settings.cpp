// The machine's settings on Windows: the registry, the system's message texts and WinINet's
// proxy settings, as they are.
#include "sysinfo/machine_settings.h"

#include "platform/error_codes.h"
#include "platform/internet_settings.h"
#include "platform/registry.h"

namespace {

class WindowsMachineSettings final : public MachineSettings {
 public:
  int OpenKeyError(std::string_view path) override { return platform::OpenMachineKeyError(path); }
  std::optional<std::string> ReadValue(std::string_view path, std::string_view name) override {
    return platform::ReadMachineValue(path, name);
  }
  std::string ErrorMessage(int code) override { return platform::SystemErrorMessage(code); }

  std::optional<ProxySettings> QueryProxy() override {
    const std::optional<platform::InternetProxy> proxy = platform::QueryInternetProxy();
    if (!proxy) return std::nullopt;
    return ProxySettings{proxy->accessType, proxy->proxyList};
  }
};

}  // namespace

// Never destroyed: a run's thread, which nothing waits for, may still read the settings while
// the process ends.
MachineSettings& SystemMachineSettings() {
  static WindowsMachineSettings* const settings = new WindowsMachineSettings;
  return *settings;
}
