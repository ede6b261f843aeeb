// GNOME's proxy settings through gsettings, and the helper-program runner beneath it.
#include "sysinfo/desktop_proxy.h"

#include <gtest/gtest.h>

namespace {

TEST(GSettingsValueText, UnquotesStringsAndDropsTheLineEnd) {
  const struct {
    const char* printed;
    const char* text;
  } cases[] = {
      {"'manual'\n", "manual"}, {"3128\n", "3128"},           {"''\n", ""},
      {"\"it's\"\n", "it's"},   {"'a\\'b\\\\c'\n", "a'b\\c"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GSettingsValueText(c.printed), c.text) << c.printed;
}

TEST(GnomeProxyList, NamesTheManualHttpProxy) {
  const struct {
    const char* mode;
    const char* host;
    const char* port;
    const char* list;
  } cases[] = {
      {"manual", "proxy.example", "3128", "proxy.example:3128"},
      {"manual", "proxy.example", "0", "proxy.example"},
      {"manual", "http://joe:s3cret@proxy.example/", "8080", "proxy.example:8080"},
      {"manual", "", "8080", ""},
      {"none", "proxy.example", "3128", ""},
      {"auto", "proxy.example", "3128", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(GnomeProxyList(c.mode, c.host, c.port), c.list) << c.host;
}

}  // namespace
