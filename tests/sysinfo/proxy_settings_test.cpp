// The proxy line of this machine: the environment's proxy; the proxy address and host.
#include <gtest/gtest.h>

#include "sysinfo/browser_info.h"
#include "sysinfo/detected_proxy.h"
#include "sysinfo/proxy_address.h"
#include "tests/support/environment.h"

namespace {

TEST(ProxyListFromAddress, KeepsHostAndPortAlone) {
  const struct {
    const char* address;
    const char* list;
  } cases[] = {
      {"http://proxy.example:3128/", "proxy.example:3128"},
      {"http://joe:s3cret@proxy.example:3128", "proxy.example:3128"},
      {"joe:p@ss@proxy.example:8080/path?x", "proxy.example:8080"},
      {"http://joe:a/b@proxy.example:1", "proxy.example:1"},
      {"proxy.example:8080", "proxy.example:8080"},
      {"  http://proxy.example  ", "proxy.example"},
      {"http://[::1]:3128/", "[::1]:3128"},
      {"", ""},
      {"   ", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ProxyListFromAddress(c.address), c.list) << c.address;
}

TEST(ProxyHostOf, KeepsTheHostOfTheFirstProxyAlone) {
  const struct {
    const char* list;
    const char* host;
  } cases[] = {
      {"proxy.example:3128", "proxy.example"},
      {"proxy.example", "proxy.example"},
      {"10.0.0.1:8080", "10.0.0.1"},
      {"[2001:db8::1]:3128", "2001:db8::1"},
      {"[2001:db8::1]", "2001:db8::1"},
      {"2001:db8::1", "2001:db8::1"},
      {"joe:s3cret@proxy.example:3128", "proxy.example"},
      {"http://joe@[::1]:3128/", "::1"},
      {"first.example:1;second.example:2", "first.example"},
      {" ;first.example:1 second.example:2", "first.example"},
      {":3128", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ProxyHostOf(c.list), c.host) << c.list;
}

}  // namespace
