// The process-wide detected proxy list, guarded because the run thread and the user
// interface thread both query the proxy settings.
#include "sysinfo/detected_proxy.h"

#include <mutex>
#include <utility>

namespace {

std::mutex guard;
std::string detected;

}  // namespace

std::string DetectedProxy() {
  const std::lock_guard lock(guard);
  return detected;
}

void SetDetectedProxy(std::string proxyList) {
  const std::lock_guard lock(guard);
  detected = std::move(proxyList);
}
