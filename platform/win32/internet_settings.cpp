// The proxy of the system's Internet settings through WinINet's option query.
#include "platform/internet_settings.h"

#include <windows.h>
#include <wininet.h>

#include <cstring>

namespace platform {

std::optional<InternetProxy> QueryInternetProxy() {
  alignas(INTERNET_PROXY_INFO) char buffer[4096] = {};
  DWORD size = sizeof buffer;
  if (!InternetQueryOptionA(nullptr, INTERNET_OPTION_PROXY, buffer, &size)) return std::nullopt;
  INTERNET_PROXY_INFO info{};
  std::memcpy(&info, buffer, sizeof info);
  InternetProxy proxy;
  proxy.accessType = info.dwAccessType;
  if (info.lpszProxy != nullptr) proxy.proxyList = reinterpret_cast<const char*>(info.lpszProxy);
  return proxy;
}

}  // namespace platform
