// The browser, proxy and mail-client lines from settings made by hand.
#include "sysinfo/browser_info.h"

#include <gtest/gtest.h>

#include "sysinfo/detected_proxy.h"
#include "tests/sysinfo/fake_settings.h"

namespace {

const std::string kIeKey = "SOFTWARE\\Microsoft\\Internet Explorer";
const std::string kOutlookKey = "SOFTWARE\\Microsoft\\Outlook\\Version Info";
const std::string kExpressKey = "SOFTWARE\\Microsoft\\Outlook Express\\Version Info";

TEST(DescribeIEVersion, ShowsTheValuesThatCanBeRead) {
  const struct {
    std::map<std::string, std::string> values;
    const char* line;
  } cases[] = {
      {{{"Version", "6.0.2900.5512"}, {"Build", "62900.5512"}}, "IE Version: 6.0.2900.5512, (build:62900.5512)\r\n"},
      {{{"Version", "6.0.2900.5512"}}, "IE Version: 6.0.2900.5512\r\n"},
      {{{"Build", "62900.5512"}}, "IE Version: , (build:62900.5512)\r\n"},
      {{}, "IE Version: \r\n"},
  };
  for (const auto& c : cases) {
    FakeSettings settings;
    settings.keys[kIeKey] = c.values;
    EXPECT_EQ(DescribeIEVersion(settings), c.line);
  }
}

TEST(DescribeIEVersion, AMissingKeyShowsTheSystemsMessageForTheError) {
  FakeSettings settings;
  settings.messages[2] = "The system cannot find the file specified.\r\n";
  EXPECT_EQ(DescribeIEVersion(settings), "IE Version: The system cannot find the file specified.\r\n\r\n");
  settings.missingKeyError = 5;
  EXPECT_EQ(DescribeIEVersion(settings), "IE Version: \r\n");
}

TEST(DescribeIEProxy, NamesTheAccessTypeAndRecordsAConfiguredProxy) {
  const struct {
    std::optional<ProxySettings> proxy;
    const char* line;
    const char* detected;
  } cases[] = {
      {ProxySettings{0, ""}, "IE Proxy: Applies only when setting proxy information. \r\n", "before"},
      {ProxySettings{1, "ignored:1"}, "IE Proxy: Internet accessed through a direct connection. \r\n", "before"},
      {ProxySettings{3, "proxy.example:8080"}, "IE Proxy: Internet accessed using a proxy: proxy.example:8080\r\n",
       "proxy.example:8080"},
      {ProxySettings{3, ""}, "IE Proxy: Internet accessed using a proxy: \r\n", ""},
      {ProxySettings{4, "auto:1"}, "IE Proxy: \r\n", "before"},
      {std::nullopt, "IE Proxy: \r\n", "before"},
  };
  for (const auto& c : cases) {
    SetDetectedProxy("before");
    FakeSettings settings;
    settings.proxy = c.proxy;
    EXPECT_EQ(DescribeIEProxy(settings), c.line);
    EXPECT_EQ(DetectedProxy(), c.detected) << c.line;
  }
}

TEST(DescribeIEProxy, KeepsTheLastProxyFoundWhenTheProxyGoes) {
  SetDetectedProxy("");
  FakeSettings settings;
  settings.proxy = ProxySettings{3, "first.example:3128"};
  DescribeIEProxy(settings);
  settings.proxy = ProxySettings{1, ""};
  DescribeIEProxy(settings);
  EXPECT_EQ(DetectedProxy(), "first.example:3128");
}

TEST(DescribeMailClients, GivesOneLinePerClientWhoseKeyExists) {
  const struct {
    std::map<std::string, std::map<std::string, std::string>> keys;
    const char* text;
  } cases[] = {
      {{}, ""},
      {{{kOutlookKey, {{"Current", "11.0"}}}}, "Outlook Version: 11.0\r\n"},
      {{{kOutlookKey, {}}}, "Outlook Version: \r\n"},
      {{{kExpressKey, {{"Current", "6.0"}}}}, "Outlook(E) Version: 6.0\r\n"},
      {{{kExpressKey, {{"Current", "6.0"}}}, {kOutlookKey, {{"Current", "11.0"}}}},
       "Outlook Version: 11.0\r\nOutlook(E) Version: 6.0\r\n"},
  };
  for (const auto& c : cases) {
    FakeSettings settings;
    settings.keys.insert(c.keys.begin(), c.keys.end());
    EXPECT_EQ(DescribeMailClients(settings), c.text);
  }
}

}  // namespace
