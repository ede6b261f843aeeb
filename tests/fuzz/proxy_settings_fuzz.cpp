// Fuzz target: the proxy list and host of a proxy address, on the input as an address and on an
// address with credentials made of the input's lines (user, password, host), and the text
// of a value as gsettings prints it.
#include <string>
#include <vector>

#include "sysinfo/desktop_proxy.h"
#include "sysinfo/proxy_address.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void CheckAddress(std::string_view address) {
  const std::string list = ProxyListFromAddress(address);
  Require(address.find(list) != std::string_view::npos, "the proxy list is part of the address");
  Require(list.find_first_of("@/?#") == std::string::npos, "the proxy list holds no credentials nor path");
  const std::string host = ProxyHostOf(address);
  Require(address.find(host) != std::string_view::npos, "the proxy host is part of the address");
  Require(host.find_first_of("@/?#; \t") == std::string::npos, "the proxy host is one host alone");
}

void CheckCredentialsDropped(const std::vector<std::string>& parts) {
  if (parts.size() < 3 || parts[2].find('@') != std::string::npos) return;
  const std::string& host = parts[2];
  const std::string list = ProxyListFromAddress("http://" + parts[0] + ":" + parts[1] + "@" + host + "/");
  Require(list == host.substr(0, host.find_first_of("/?#")), "the proxy list is the host, never the credentials");
}

// A text printed as a quoted GSettings string, with backslashes before quotes and backslashes.
std::string Printed(std::string_view text, char quote) {
  std::string printed(1, quote);
  for (const char c : text) {
    if (c == quote || c == '\\') printed += '\\';
    printed += c;
  }
  return printed + quote + "\n";
}

void CheckGSettingsText(std::string_view input) {
  Require(GSettingsValueText(input).size() <= input.size(), "the value text is no longer than the printed text");
  Require(GSettingsValueText(Printed(input, '\'')) == input, "a single-quoted string reads back");
  Require(GSettingsValueText(Printed(input, '"')) == input, "a double-quoted string reads back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input = InputText(data, size);
  CheckAddress(input);
  CheckCredentialsDropped(SplitInput(input, '\n'));
  CheckGSettingsText(input);
  return 0;
}
