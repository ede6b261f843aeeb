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
