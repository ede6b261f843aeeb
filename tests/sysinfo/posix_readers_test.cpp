// The readers of a POSIX machine's description: the system's name, the desktop's default
// programs and proxy settings, the environment's proxy, and the helper programs they ask.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/clock.h"
#include "platform/command_output.h"
#include "sysinfo/browser_info.h"
#include "sysinfo/desktop_proxy.h"
#include "sysinfo/detected_proxy.h"
#include "sysinfo/os_version.h"
#include "tests/support/environment.h"
#include "tests/support/temp_dir.h"
#include "tests/sysinfo/scoped_desktop.h"

namespace {

// The head of this machine's log, as a person reads it.
TEST(MachineDescription, DescribesThisMachineInFourLines) {
  const ScopedProxy noProxy(std::nullopt);
  const ScopedDesktop desktop;
  const std::string os = GetOSVersionText();
  const std::string block = os + GetIEVersionText() + GetIEProxyText() + GetMailClientText();
  std::cout << block;
  const auto kernel = platform::ReadKernelIdentity();
  ASSERT_TRUE(kernel);
  EXPECT_TRUE(os.starts_with("OS: ")) << os;
  EXPECT_TRUE(os.ends_with(" (Kernel " + kernel->release + " " + kernel->machine + ")\r\n")) << os;
  EXPECT_EQ(os.find("OS: (Kernel"), std::string::npos) << os;
  EXPECT_EQ(block.substr(os.size()),
            "IE Version: none found\r\n"
            "IE Proxy: Internet accessed through a direct connection. \r\n"
            "Outlook Version: none found\r\n");
}

// The helpers of this machine against a desktop of the test's own: xdg-settings and xdg-mime
// name the defaults, and each program is asked for its version with the C locale and no
// display.
TEST(SystemDesktop, NamesTheDefaultsThatXdgReports) {
  ScopedDesktop desktop;
  EXPECT_EQ(GetIEVersionText(), "IE Version: none found\r\n");
  EXPECT_EQ(GetMailClientText(), "Outlook Version: none found\r\n");

  const std::string version = "echo \"$(basename \"$0\") 1.2 ($LC_ALL, ${DISPLAY:-no display})\"\n";
  desktop.AddProgram("qv3-web.desktop", "Test Web", version);
  desktop.AddProgram("qv3-mail.desktop", "Test Mail", version);
  for (const char* type : {"x-scheme-handler/http", "x-scheme-handler/https", "text/html"}) {
    desktop.SetDefault(type, "qv3-web.desktop");
  }
  desktop.SetDefault("x-scheme-handler/mailto", "qv3-mail.desktop");
  EXPECT_EQ(GetIEVersionText(), "IE Version: Test Web, qv3-web 1.2 (C, no display) (qv3-web.desktop)\r\n");
  EXPECT_EQ(GetMailClientText(), "Outlook Version: Test Mail, qv3-mail 1.2 (C, no display) (qv3-mail.desktop)\r\n");
}

TEST(SystemProxy, ComesFromTheEnvironmentLowerCaseFirst) {
  SetDetectedProxy("");
  {
    const ScopedProxy noProxy(std::nullopt);
    EXPECT_EQ(GetIEProxyText(), "IE Proxy: Internet accessed through a direct connection. \r\n");
    EXPECT_EQ(DetectedProxy(), "");
  }
  {
    const ScopedProxy proxy("http://joe:s3cret@lower.example:3128/");
    const ScopedEnvironment upper("HTTP_PROXY", "http://upper.example:8080");
    EXPECT_EQ(GetIEProxyText(), "IE Proxy: Internet accessed using a proxy: lower.example:3128\r\n");
  }
  const ScopedProxy emptyLower("");
  const ScopedEnvironment upper("HTTP_PROXY", "http://upper.example:8080");
  EXPECT_EQ(GetIEProxyText(), "IE Proxy: Internet accessed using a proxy: upper.example:8080\r\n");
  EXPECT_EQ(DetectedProxy(), "upper.example:8080");
}

// A user's GNOME settings in a key file of their own configuration folder.
class GnomeSettings {
 public:
  explicit GnomeSettings(const std::string& keyfile)
      : configHome_("XDG_CONFIG_HOME", folder_.path().string()), backend_("GSETTINGS_BACKEND", "keyfile") {
    std::filesystem::create_directories(folder_.path() / "glib-2.0" / "settings");
    WriteFileBytes(folder_ / "glib-2.0/settings/keyfile", keyfile);
  }

 private:
  TempDir folder_;
  ScopedEnvironment configHome_;
  ScopedEnvironment backend_;
};

TEST(SystemProxy, ComesFromGnomeWhenTheEnvironmentHasNone) {
  const ScopedProxy noEnvironmentProxy(std::nullopt);
  const GnomeSettings gnome("[system/proxy]\nmode='manual'\n\n[system/proxy/http]\nhost='proxy.example'\nport=3128\n");
  EXPECT_EQ(ReadGnomeProxyList(), "proxy.example:3128");
  SetDetectedProxy("");
  EXPECT_EQ(GetIEProxyText(), "IE Proxy: Internet accessed using a proxy: proxy.example:3128\r\n");
  EXPECT_EQ(DetectedProxy(), "proxy.example:3128");

  const ScopedEnvironment environmentProxy("http_proxy", "http://env.example:8080");
  EXPECT_EQ(GetIEProxyText(), "IE Proxy: Internet accessed using a proxy: env.example:8080\r\n");
}

TEST(SystemProxy, GnomeWithoutAManualProxyMeansDirect) {
  const ScopedProxy noEnvironmentProxy(std::nullopt);
  const GnomeSettings gnome("[system/proxy]\nmode='auto'\n\n[system/proxy/http]\nhost='proxy.example'\nport=3128\n");
  EXPECT_EQ(ReadGnomeProxyList(), "");
  EXPECT_EQ(GetIEProxyText(), "IE Proxy: Internet accessed through a direct connection. \r\n");
}

TEST(ReadCommandOutput, CollectsTheOutputOfAProgramThatSucceeds) {
  std::string output;
  EXPECT_TRUE(platform::ReadCommandOutput({"printf", "a b\\n"}, 5000, output));
  EXPECT_EQ(output, "a b\n");
  EXPECT_FALSE(platform::ReadCommandOutput({"false"}, 5000, output));
  EXPECT_FALSE(platform::ReadCommandOutput({"qv3-no-such-program"}, 5000, output));
  EXPECT_FALSE(platform::ReadCommandOutput({}, 5000, output));
}

TEST(ReadCommandOutput, EndsAProgramThatOutlivesItsTime) {
  std::string output;
  const uint32_t started = platform::TickCount();
  EXPECT_FALSE(platform::ReadCommandOutput({"sleep", "30"}, 200, output));
  EXPECT_LT(platform::TickCount() - started, 10000u);  // bounded: the child was ended, not waited for
}

// Whether process `pid` still runs: it exists and is no zombie waiting to be reaped.
bool Running(const std::string& pid) {
  const std::string stat = ReadFileBytes("/proc/" + pid + "/stat");
  const size_t state = stat.rfind(')');
  return state != std::string::npos && state + 2 < stat.size() && stat[state + 2] != 'Z';
}

TEST(ReadCommandOutput, EndsWhatAProgramStartedWithIt) {
  std::string output;
  EXPECT_FALSE(platform::ReadCommandOutput({"sh", "-c", "sleep 30 & echo $!; wait"}, 300, output));
  const std::string pid = output.substr(0, output.find('\n'));
  ASSERT_FALSE(pid.empty());
  for (int i = 0; i < 100 && Running(pid); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(Running(pid)) << pid;
}

TEST(ReadCommandOutput, EndsAProgramThatPrintsTooMuch) {
  std::string output;
  const uint32_t started = platform::TickCount();
  EXPECT_FALSE(platform::ReadCommandOutput({"yes"}, 20000, output));
  EXPECT_LT(platform::TickCount() - started, 10000u);
  EXPECT_LE(output.size(), platform::kMaxHelperOutput + 4096);
}

TEST(ReadCommandOutput, GivesTheCLocaleAndWithholdsTheDisplayWhenAsked) {
  const ScopedEnvironment locale("LC_ALL", "de_DE.UTF-8");
  const ScopedEnvironment display("DISPLAY", ":99");
  const ScopedEnvironment wayland("WAYLAND_DISPLAY", "wayland-1");
  const std::vector<std::string> words = {"sh", "-c", "echo \"$LC_ALL ${DISPLAY:-none} ${WAYLAND_DISPLAY:-none}\""};
  std::string output;
  EXPECT_TRUE(platform::ReadCommandOutput(words, 5000, output));
  EXPECT_EQ(output, "C :99 wayland-1\n");
  EXPECT_TRUE(platform::ReadCommandOutput(words, 5000, output, platform::HelperDisplay::kWithheld));
  EXPECT_EQ(output, "C none none\n");
}

}  // namespace
