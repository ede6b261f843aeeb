// The readers of a Windows machine's description against the registry of this machine (a
// wine prefix under the build folder), whose keys the tests set with the system's reg tool.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/process.h"
#include "platform/registry.h"
#include "platform/windows_version.h"
#include "sysinfo/browser_info.h"
#include "sysinfo/detected_proxy.h"
#include "sysinfo/os_version.h"

namespace {

constexpr const char* kOutlook = "HKLM\\SOFTWARE\\Microsoft\\Outlook\\Version Info";
constexpr const char* kOutlookExpress = "HKLM\\SOFTWARE\\Microsoft\\Outlook Express\\Version Info";
constexpr const char* kInternetExplorer = "HKLM\\SOFTWARE\\Microsoft\\Internet Explorer";
constexpr const char* kInternetSettings = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// Runs the system's reg tool with `arguments` and waits for it.
void Reg(const std::string& arguments) {
  platform::PipeEnd inputRead, inputWrite, outputRead, outputWrite;
  ASSERT_TRUE(platform::CreatePipe(inputRead, inputWrite));
  ASSERT_TRUE(platform::CreatePipe(outputRead, outputWrite));
  platform::ChildProcess reg;
  ASSERT_TRUE(reg.Start(("reg " + arguments).c_str(), inputRead, outputWrite, outputWrite)) << arguments;
  outputWrite.Close();
  char buffer[1024];
  while (platform::ReadPipe(outputRead, buffer, sizeof buffer) > 0) {
  }
  ASSERT_TRUE(reg.WaitForExit(30000)) << arguments;
}

void SetValue(const char* key, const char* name, const std::string& value, const char* type = "REG_SZ") {
  Reg("add \"" + std::string(key) + "\" /v " + name + " /t " + type + " /d \"" + value + "\" /f");
}

// A key of the test's own: the machine description's tests below change the mail clients'
// keys at the same time.
TEST(WindowsRegistry, ReadsTheValuesOfAKeyAndTellsAMissingOne) {
  constexpr const char* kKey = "HKLM\\SOFTWARE\\Qv3nd Tests\\Registry";
  constexpr const char* kPath = "SOFTWARE\\Qv3nd Tests\\Registry";
  SetValue(kKey, "Current", "16.0.5095");
  EXPECT_EQ(platform::OpenMachineKeyError(kPath), 0);
  EXPECT_EQ(platform::ReadMachineValue(kPath, "Current"), "16.0.5095");
  EXPECT_EQ(platform::ReadMachineValue(kPath, "Missing"), std::nullopt);
  EXPECT_EQ(platform::OpenMachineKeyError("SOFTWARE\\Qv3 No Such Key"), 2);  // ERROR_FILE_NOT_FOUND
  SetValue(kKey, "Current", std::string(1100, 'x'));
  EXPECT_EQ(platform::ReadMachineValue(kPath, "Current"), std::nullopt);
  Reg("delete \"" + std::string(kKey) + "\" /f");
}

TEST(WindowsMachineDescription, NamesInternetExplorerAndTheMailClientsFromTheRegistry) {
  SetValue(kInternetExplorer, "Version", "9.11.19041.0");
  SetValue(kInternetExplorer, "Build", "99600");
  EXPECT_EQ(GetIEVersionText(), "IE Version: 9.11.19041.0, (build:99600)\r\n");

  Reg("delete \"" + std::string(kOutlook) + "\" /f");
  Reg("delete \"" + std::string(kOutlookExpress) + "\" /f");
  EXPECT_EQ(GetMailClientText(), "");
  SetValue(kOutlookExpress, "Current", "6.0.2900.5512");
  EXPECT_EQ(GetMailClientText(), "Outlook(E) Version: 6.0.2900.5512\r\n");
  Reg("add \"" + std::string(kOutlook) + "\" /f");
  EXPECT_EQ(GetMailClientText(), "Outlook Version: \r\nOutlook(E) Version: 6.0.2900.5512\r\n");
  SetValue(kOutlook, "Current", "16.0");
  EXPECT_EQ(GetMailClientText(), "Outlook Version: 16.0\r\nOutlook(E) Version: 6.0.2900.5512\r\n");
  Reg("delete \"" + std::string(kOutlook) + "\" /f");
  Reg("delete \"" + std::string(kOutlookExpress) + "\" /f");
}

TEST(WindowsMachineDescription, NamesTheProxyOfTheInternetSettings) {
  SetDetectedProxy("");
  SetValue(kInternetSettings, "ProxyEnable", "0", "REG_DWORD");
  EXPECT_EQ(GetIEProxyText(), "IE Proxy: Internet accessed through a direct connection. \r\n");
  EXPECT_EQ(DetectedProxy(), "");
  SetValue(kInternetSettings, "ProxyServer", "proxy.example:3128");
  SetValue(kInternetSettings, "ProxyEnable", "1", "REG_DWORD");
  EXPECT_EQ(GetIEProxyText(), "IE Proxy: Internet accessed using a proxy: proxy.example:3128\r\n");
  EXPECT_EQ(DetectedProxy(), "proxy.example:3128");
  SetValue(kInternetSettings, "ProxyEnable", "0", "REG_DWORD");
  EXPECT_EQ(GetIEProxyText(), "IE Proxy: Internet accessed through a direct connection. \r\n");
  EXPECT_EQ(DetectedProxy(), "proxy.example:3128");
}

// The version record as the system reports it, through the decision table: an NT system of a
// version after the table's, so without a product name.
TEST(WindowsMachineDescription, DescribesTheRunningVersion) {
  const std::optional<platform::WindowsVersionRecord> record = platform::ReadWindowsVersion();
  ASSERT_TRUE(record);
  EXPECT_TRUE(record->extended);
  EXPECT_EQ(record->platformId, 2u);
  EXPECT_GE(record->majorVersion, 6u);
  EXPECT_EQ(GetOSVersionText(), "OS: Professional " + record->csdVersion + " (Build " +
                                    std::to_string(record->buildNumber & 0xFFFF) + ")\r\n");
}

}  // namespace
