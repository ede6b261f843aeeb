#include "tests/support/environment.h"

#include <stdlib.h>

#include <utility>

#include "sysinfo/detected_proxy.h"

namespace {

void Apply(const std::string& name, const std::optional<std::string>& value) {
#ifdef _WIN32
  // An empty value removes the variable.
  _putenv_s(name.c_str(), value ? value->c_str() : "");
#else
  if (value) {
    setenv(name.c_str(), value->c_str(), 1);
  } else {
    unsetenv(name.c_str());
  }
#endif
}

}  // namespace

ScopedEnvironment::ScopedEnvironment(std::string name, const std::optional<std::string>& value)
    : name_(std::move(name)) {
  if (const char* old = getenv(name_.c_str())) old_ = old;
  Apply(name_, value);
}

ScopedEnvironment::~ScopedEnvironment() { Apply(name_, old_); }

// GLib's memory settings backend makes the desktop's proxy settings read as their defaults
// (no proxy) whatever this machine's user has set. The proxy an earlier test detected is
// forgotten, as when the setup page opens.
ScopedProxy::ScopedProxy(const std::optional<std::string>& proxyAddress)
    : lower_("http_proxy", proxyAddress), upper_("HTTP_PROXY", std::nullopt), desktop_("GSETTINGS_BACKEND", "memory") {
  SetDetectedProxy("");
}
