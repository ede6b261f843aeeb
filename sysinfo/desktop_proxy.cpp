// The proxy of GNOME's settings as gsettings prints them.
#include "sysinfo/desktop_proxy.h"

#include "sysinfo/proxy_address.h"
#include "sysinfo/quoted_value.h"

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
