// The settings stores the machine description is read from: a registry-like store of keys
// with text values under the local machine's root, the system's texts for error codes, and
// the proxy settings of the system's Internet settings. Each platform supplies one; tests
// supply their own.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// How the system's Internet settings reach the Internet.
enum ProxyAccess : uint32_t {
  kProxyAccessPreconfig = 0,
  kProxyAccessDirect = 1,
  kProxyAccessProxy = 3,
};

struct ProxySettings {
  uint32_t accessType = kProxyAccessDirect;  // a ProxyAccess value, or any other the system gives
  std::string proxyList;                     // the proxies, as the system lists them
};

class MachineSettings {
 public:
  virtual ~MachineSettings() = default;

  /// 0 when key `path` (for example "SOFTWARE\Microsoft\Internet Explorer") can be opened
  /// for reading its values; otherwise the Windows system error code of the failure.
  virtual int OpenKeyError(std::string_view path) = 0;

  /// The text of value `name` of key `path`; none when the key or the value is missing,
  /// unreadable or longer than 1024 bytes.
  virtual std::optional<std::string> ReadValue(std::string_view path, std::string_view name) = 0;

  /// The system's message for a Windows system error code, with its own CR LF at the end;
  /// an empty text when the system has none.
  virtual std::string ErrorMessage(int code) = 0;

  /// The proxy settings; none when they cannot be queried.
  virtual std::optional<ProxySettings> QueryProxy() = 0;
};

/// The settings stores of the system this program runs on.
MachineSettings& SystemMachineSettings();
