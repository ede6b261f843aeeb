// The proxy list of a proxy address.
#include "sysinfo/proxy_address.h"

std::string ProxyListFromAddress(std::string_view address) {
  const size_t first = address.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  address = address.substr(first, address.find_last_not_of(" \t") + 1 - first);
  if (const size_t scheme = address.find("://"); scheme != std::string_view::npos) address.remove_prefix(scheme + 3);
  // Credentials go first, up to the last "@", so that a password holding a "/" is not
  // taken for the start of a path.
  if (const size_t credentials = address.rfind('@'); credentials != std::string_view::npos) {
    address.remove_prefix(credentials + 1);
  }
  address = address.substr(0, address.find_first_of("/?#"));
  return std::string(address);
}

std::string ProxyHostOf(std::string_view proxyList) {
  constexpr std::string_view kSeparators = "; \t";
  const size_t first = proxyList.find_first_not_of(kSeparators);
  if (first == std::string_view::npos) return {};
  proxyList.remove_prefix(first);
  const std::string proxy = ProxyListFromAddress(proxyList.substr(0, proxyList.find_first_of(kSeparators)));
  const std::string_view address = proxy;
  if (address.starts_with('[')) return std::string(address.substr(1, address.find(']') - 1));
  const size_t colon = address.find(':');
  if (colon == std::string_view::npos || address.find(':', colon + 1) != std::string_view::npos) return proxy;
  return std::string(address.substr(0, colon));
}
