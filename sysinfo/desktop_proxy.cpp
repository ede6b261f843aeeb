#include "sysinfo/desktop_proxy.h"

#include "platform/command_output.h"
#include "sysinfo/proxy_address.h"
#include "sysinfo/quoted_value.h"

namespace {

// gsettings reads the settings database directly; a tool that takes longer is not answering.
constexpr uint32_t kReadTimeoutMillis = 3000;

// One GNOME proxy setting as text; empty when it cannot be read.
std::string ReadSetting(const char* schema, const char* key) {
  std::string printed;
  if (!platform::ReadCommandOutput({"gsettings", "get", schema, key}, kReadTimeoutMillis, printed)) return {};
  return GSettingsValueText(printed);
}

}  // namespace

std::string GSettingsValueText(std::string_view printed) {
  while (!printed.empty() && (printed.back() == '\n' || printed.back() == '\r')) printed.remove_suffix(1);
  return Unquoted(printed);
}

std::string GnomeProxyList(std::string_view mode, std::string_view host, std::string_view port) {
  if (mode != "manual") return {};
  const std::string list = ProxyListFromAddress(host);
  if (list.empty() || port.empty() || port == "0") return list;
  return list + ":" + std::string(port);
}

std::string ReadGnomeProxyList() {
  const std::string mode = ReadSetting("org.gnome.system.proxy", "mode");
  if (mode != "manual") return {};
  return GnomeProxyList(mode, ReadSetting("org.gnome.system.proxy.http", "host"),
                        ReadSetting("org.gnome.system.proxy.http", "port"));
}
