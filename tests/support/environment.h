// Environment variables set for the length of one test.
#pragma once

#include <optional>
#include <string>

class ScopedEnvironment {
 public:
  /// Sets `name` to `value` (unsets it when there is no value); the old state comes back
  /// when the object goes.
  ScopedEnvironment(std::string name, const std::optional<std::string>& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::optional<std::string> old_;
};

/// Sets what the proxy settings answer for this test: `proxyAddress` in http_proxy, or no
/// proxy at all (the environment's and the desktop's) when it has no value.
class ScopedProxy {
 public:
  explicit ScopedProxy(const std::optional<std::string>& proxyAddress);

 private:
  ScopedEnvironment lower_;
  ScopedEnvironment upper_;
  ScopedEnvironment desktop_;
};

/// No display for this test: DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset, so that the
/// program's wizard ends at once.
class ScopedNoDisplay {
 private:
  ScopedEnvironment x11_{"DISPLAY", std::nullopt};
  ScopedEnvironment wayland_{"WAYLAND_DISPLAY", std::nullopt};
  ScopedEnvironment platform_{"QT_QPA_PLATFORM", std::nullopt};
};
