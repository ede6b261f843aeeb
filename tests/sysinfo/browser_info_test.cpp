// The browser, proxy and mail-client lines from settings and desktops made by hand, and from
// a real desktop of the test's own.
#include "sysinfo/browser_info.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "sysinfo/desktop_entry.h"
#include "sysinfo/detected_proxy.h"
#include "tests/sysinfo/fake_settings.h"
#include "tests/sysinfo/scoped_desktop.h"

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

// A desktop made by hand: what each helper prints (none: it fails), the desktop entries,
// and the helpers asked, with whether they were given the display.
class FakeDesktop final : public DesktopSystem {
 public:
  std::map<std::vector<std::string>, std::string> printed;
  std::map<std::string, std::string, std::less<>> entries;
  std::vector<std::pair<std::vector<std::string>, platform::HelperDisplay>> asked;

  std::optional<std::string> HelperOutput(const std::vector<std::string>& words,
                                          platform::HelperDisplay display) override {
    asked.emplace_back(words, display);
    const auto found = printed.find(words);
    if (found == printed.end()) return std::nullopt;
    return found->second;
  }

  std::optional<std::string> DesktopEntry(std::string_view id) override {
    const auto found = entries.find(id);
    if (found == entries.end()) return std::nullopt;
    return found->second;
  }
};

const std::vector<std::string> kBrowserQuery = {"xdg-settings", "get", "default-web-browser"};
const std::vector<std::string> kMailQuery = {"xdg-mime", "query", "default", "x-scheme-handler/mailto"};
const std::string kFirefox = "[Desktop Entry]\nName=Firefox ESR\nExec=/usr/lib/firefox-esr/firefox-esr %u\n";
const std::vector<std::string> kFirefoxVersion = {"/usr/lib/firefox-esr/firefox-esr", "--version"};

TEST(DescribeDefaultBrowser, NamesTheProgramItsVersionAndItsEntry) {
  const struct {
    const char* name;
    std::optional<std::string> query;  // what xdg-settings prints
    std::map<std::string, std::string, std::less<>> entries;
    std::map<std::vector<std::string>, std::string> versions;
    const char* line;
  } cases[] = {
      {"the query fails", std::nullopt, {}, {}, "IE Version: none found\r\n"},
      {"no default", "\n", {}, {}, "IE Version: none found\r\n"},
      {"no desktop entry named", "firefox\n", {}, {}, "IE Version: none found\r\n"},
      {"a path", "../../etc/x.desktop\n", {}, {}, "IE Version: none found\r\n"},
      {"no such entry", "firefox-esr.desktop\n", {}, {}, "IE Version: firefox-esr.desktop\r\n"},
      {"name and version",
       "firefox-esr.desktop\n",
       {{"firefox-esr.desktop", kFirefox}},
       {{kFirefoxVersion, "Mozilla Firefox 115.6.0esr\n"}},
       "IE Version: Firefox ESR, Mozilla Firefox 115.6.0esr (firefox-esr.desktop)\r\n"},
      {"no version",
       "firefox-esr.desktop\n",
       {{"firefox-esr.desktop", kFirefox}},
       {},
       "IE Version: Firefox ESR (firefox-esr.desktop)\r\n"},
      {"an empty version",
       "firefox-esr.desktop\n",
       {{"firefox-esr.desktop", kFirefox}},
       {{kFirefoxVersion, " \n"}},
       "IE Version: Firefox ESR (firefox-esr.desktop)\r\n"},
      {"the first line of the version and of a list",
       "firefox-esr.desktop;chromium.desktop\nmore\n",
       {{"firefox-esr.desktop", kFirefox}},
       {{kFirefoxVersion, "\n\n  Mozilla Firefox 115.6.0esr\t\nbuilt by\n"}},
       "IE Version: Firefox ESR, Mozilla Firefox 115.6.0esr (firefox-esr.desktop)\r\n"},
      {"no name",
       "web.desktop\n",
       {{"web.desktop", "[Desktop Entry]\nExec=web\n"}},
       {{{"web", "--version"}, "Web 2\n"}},
       "IE Version: web.desktop, Web 2\r\n"},
      {"a program started through env",
       "firefox_firefox.desktop\n",
       {{"firefox_firefox.desktop",
         "[Desktop Entry]\nName=Firefox\nExec=env BAMF_HINT=x.desktop /snap/bin/firefox %u\n"}},
       {{{"/snap/bin/firefox", "--version"}, "Mozilla Firefox 121.0\n"}},
       "IE Version: Firefox, Mozilla Firefox 121.0 (firefox_firefox.desktop)\r\n"},
      {"a Flatpak launcher",
       "org.mozilla.firefox.desktop\n",
       {{"org.mozilla.firefox.desktop",
         "[Desktop Entry]\nName=Firefox\nExec=/usr/bin/flatpak run org.mozilla.firefox\n"}},
       {{{"/usr/bin/flatpak", "--version"}, "Flatpak 1.14.4\n"}},
       "IE Version: Firefox (org.mozilla.firefox.desktop)\r\n"},
      {"control characters",
       "odd.desktop\n",
       {{"odd.desktop", "[Desktop Entry]\nName=Odd\x1b[2J\\tone\nExec=odd\n"}},
       {{{"odd", "--version"}, "odd\x01 1\x07\n"}},
       "IE Version: Odd[2Jone, odd 1 (odd.desktop)\r\n"},
  };
  for (const auto& c : cases) {
    FakeDesktop desktop;
    if (c.query) desktop.printed[kBrowserQuery] = *c.query;
    desktop.printed.insert(c.versions.begin(), c.versions.end());
    desktop.entries = c.entries;
    EXPECT_EQ(DescribeDefaultBrowser(desktop), c.line) << c.name;
    ASSERT_FALSE(desktop.asked.empty());
    EXPECT_EQ(desktop.asked[0], std::make_pair(kBrowserQuery, platform::HelperDisplay::kShared)) << c.name;
    // A program asked for its version never gets the display, and Flatpak is not asked.
    for (size_t i = 1; i < desktop.asked.size(); ++i) {
      EXPECT_EQ(desktop.asked[i].second, platform::HelperDisplay::kWithheld) << c.name;
      EXPECT_EQ(desktop.asked[i].first[0].find("flatpak"), std::string::npos) << c.name;
    }
  }
}

TEST(DescribeDefaultBrowser, CutsALongVersionWithoutSplittingACharacter) {
  FakeDesktop desktop;
  desktop.printed[kBrowserQuery] = "firefox-esr.desktop\n";
  desktop.entries["firefox-esr.desktop"] = kFirefox;
  desktop.printed[kFirefoxVersion] = std::string(199, 'v') + "\xC3\xA9" + std::string(100, 'w');
  EXPECT_EQ(DescribeDefaultBrowser(desktop),
            "IE Version: Firefox ESR, " + std::string(199, 'v') + " (firefox-esr.desktop)\r\n");
}

TEST(DescribeDefaultMailClient, AsksForTheProgramOfMailtoLinks) {
  FakeDesktop desktop;
  EXPECT_EQ(DescribeDefaultMailClient(desktop), "Outlook Version: none found\r\n");
  desktop.printed[kMailQuery] = "thunderbird.desktop\n";
  desktop.entries["thunderbird.desktop"] = "[Desktop Entry]\nName=Thunderbird\nExec=thunderbird %u\n";
  desktop.printed[{"thunderbird", "--version"}] = "Thunderbird 115.6.0\n";
  EXPECT_EQ(DescribeDefaultMailClient(desktop),
            "Outlook Version: Thunderbird, Thunderbird 115.6.0 (thunderbird.desktop)\r\n");
}

TEST(DesktopEntryValue, ReadsTheKeyOfTheMainGroup) {
  const std::string entry =
      "# comment\nName=Outside\n[Desktop Entry]\nName[de]=Netz\nName = Web\\sBrowser\\\\x\\q\r\n"
      "Exec=web %u\n[Desktop Action new]\nExec=web --new\nIcon=other\n";
  EXPECT_EQ(DesktopEntryValue(entry, "Name"), "Web Browser\\x\\q");
  EXPECT_EQ(DesktopEntryValue(entry, "Exec"), "web %u");
  EXPECT_EQ(DesktopEntryValue(entry, "Icon"), std::nullopt);
  EXPECT_EQ(DesktopEntryValue("Name=x\n", "Name"), std::nullopt);
}

TEST(ExecProgram, TakesTheFirstWordAfterAnEnv) {
  const struct {
    const char* exec;
    std::optional<std::string> program;
  } cases[] = {
      {"firefox %u", "firefox"},
      {"  /usr/bin/web", "/usr/bin/web"},
      {"\"/opt/My App/app\" %U", "/opt/My App/app"},
      {"\"/opt/a\\\"b\\\\c\" %u", "/opt/a\"b\\c"},
      {"env A=1 B=2 /snap/bin/firefox %u", "/snap/bin/firefox"},
      {"env A=1", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ExecProgram(c.exec), c.program) << c.exec;
}

}  // namespace
