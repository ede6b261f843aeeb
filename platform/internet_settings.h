// The proxy of the system's Internet settings (WinINet's process-wide options). Windows
// alone has this service.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace platform {

struct InternetProxy {
  uint32_t accessType = 0;  // INTERNET_OPEN_TYPE_...: 0 preconfigured, 1 direct, 3 proxy
  std::string proxyList;    // the proxies as the settings list them; empty without
};

/// The INTERNET_OPTION_PROXY answer for the process-wide settings; none when the query
/// fails.
std::optional<InternetProxy> QueryInternetProxy();

}  // namespace platform
