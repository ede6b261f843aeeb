// Every row of the Windows version table, from version records and registries made by hand.
#include <gtest/gtest.h>

#include "sysinfo/os_version.h"
#include "tests/sysinfo/fake_settings.h"

namespace {

// Runs DescribeWindowsVersion on hand-built input and compares the complete line it returns,
// trailing CR LF and inner spacing included. Basic and Extended build the version record, Registry
// says which keys and values should exist, and Describe turns that into a FakeSettings and makes
// the call. Each test walks a table of input and expected line, so a new Windows version or
// edition is covered by adding a row. The tests differ in where the edition comes from: the
// platform and version alone, the extended fields of the record, or the registry.
const std::string kProductOptions = "SYSTEM\\CurrentControlSet\\Control\\ProductOptions";
const std::string kHotfix = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Hotfix\\Q246009";

// Leaves extended, productType and suiteMask at the record's own defaults. The registry tests
// depend on this, since they need a record that carries no extended data.
WindowsVersionRecord Basic(uint32_t platform, uint32_t major, uint32_t minor, const char* csd, uint32_t build = 0) {
  WindowsVersionRecord r;
  r.platformId = platform;
  r.majorVersion = major;
  r.minorVersion = minor;
  r.csdVersion = csd;
  r.buildNumber = build;
  return r;
}

// Platform is fixed at 2, the value that the NT rows share, so only the version, product type,
// suite mask, service pack text and build vary from row to row.
WindowsVersionRecord Extended(uint32_t major, uint32_t minor, uint8_t type, uint16_t suite, const char* csd,
                              uint32_t build) {
  WindowsVersionRecord r = Basic(2, major, minor, csd, build);
  r.extended = true;
  r.productType = type;
  r.suiteMask = suite;
  return r;
}

// The tables fill this by position, as in {"WINNT", false, false}. Swapping the two bools would
// still compile but would change what the rows mean.
struct Registry {
  std::optional<std::string> productType;  // the ProductOptions key holds this "ProductType"
  bool productOptionsKey = false;          // the key exists even without the value
  bool hotfix = false;
};

std::string Describe(const std::optional<WindowsVersionRecord>& record,
                     const Registry& registry = {std::nullopt, false, false}) {
  // A fresh settings object for each call, so a key made for one row cannot leak into the next.
  FakeSettings settings;
  // Indexing is enough to create the key, which is how a key without any value is made. A given
  // productType implies the key, so rows that set it can leave productOptionsKey false.
  if (registry.productOptionsKey || registry.productType) settings.keys[kProductOptions];
  if (registry.productType) settings.keys[kProductOptions]["ProductType"] = *registry.productType;
  // Only the presence of this key is set up; it gets no values.
  if (registry.hotfix) settings.keys[kHotfix];
  return DescribeWindowsVersion(record, settings);
}

// The letter in csd counts only together with the version: " C" gives OSR2 on 4.0 but nothing on
// 4.10, while " A" gives SE on 4.10 but nothing on 4.0. An unlisted version such as 4.50, or an
// unlisted platform such as 7, leaves the name empty and yields just "OS: ", even when a service
// pack text is present.
TEST(DescribeWindowsVersion, NamesTheWin32sAnd9xReleases) {
  const struct {
    WindowsVersionRecord record;
    const char* line;
  } cases[] = {
      {Basic(0, 3, 10, ""), "OS: Microsoft Win32s\r\n"},
      {Basic(7, 5, 1, "Service Pack 3"), "OS: \r\n"},
      {Basic(1, 3, 0, " C"), "OS: \r\n"},
      {Basic(1, 4, 0, " C"), "OS: Microsoft Windows 95 OSR2 \r\n"},
      {Basic(1, 4, 0, " B"), "OS: Microsoft Windows 95 OSR2 \r\n"},
      {Basic(1, 4, 0, " A"), "OS: Microsoft Windows 95 \r\n"},
      {Basic(1, 4, 0, ""), "OS: Microsoft Windows 95 \r\n"},
      {Basic(1, 4, 10, " A"), "OS: Microsoft Windows 98 SE \r\n"},
      {Basic(1, 4, 10, " C"), "OS: Microsoft Windows 98 \r\n"},
      {Basic(1, 4, 90, " "), "OS: Microsoft Windows Millennium Edition \r\n"},
      {Basic(1, 4, 50, ""), "OS: \r\n"},
  };
  // Describe returns a std::string, so the comparison with the char pointer is by content and not
  // by address.
  for (const auto& c : cases) EXPECT_EQ(Describe(c.record), c.line);
}

// The rows also fix which suite bits win. On 5.2, 0x0082 holds both the Datacenter bit 0x0080 and
// the Enterprise bit 0x0002 and must print Datacenter. 0x0400 alone is Web Edition but 0x0410 is
// Standard, so testing the 0x0400 bit is not enough. Only the low 16 bits of the build are
// printed: 0x0A280A28 gives 0x0A28, which is 2600. Versions without a product name, such as 6.1,
// still print their edition, and product types 2 and 9 print none.
TEST(DescribeWindowsVersion, TakesTheNtEditionFromTheExtendedRecord) {
  const struct {
    WindowsVersionRecord record;
    const char* line;
  } cases[] = {
      {Extended(5, 1, 1, 0, "Service Pack 3", 2600),
       "OS: Microsoft Windows XP Professional Service Pack 3 (Build 2600)\r\n"},
      {Extended(5, 1, 1, 0x0200, "Service Pack 2", 0x0A280A28),
       "OS: Microsoft Windows XP Home Edition Service Pack 2 (Build 2600)\r\n"},
      {Extended(6, 1, 1, 0x0200, "Service Pack 1", 7601), "OS: Home Edition Service Pack 1 (Build 7601)\r\n"},
      {Extended(6, 1, 1, 0, "Service Pack 1", 7601), "OS: Professional Service Pack 1 (Build 7601)\r\n"},
      {Extended(5, 3, 1, 0, "", 100), "OS: Professional  (Build 100)\r\n"},
      {Extended(5, 0, 1, 0, "Service Pack 4", 2195),
       "OS: Microsoft Windows 2000 Professional Service Pack 4 (Build 2195)\r\n"},
      {Extended(4, 0, 1, 0x0200, "Service Pack 5", 1381),
       "OS: Microsoft Windows NT Workstation 4.0 Service Pack 5 (Build 1381)\r\n"},
      {Extended(5, 2, 3, 0x0080, "", 3790),
       "OS: Microsoft Windows Server&nbsp;2003 family, Datacenter Edition  (Build 3790)\r\n"},
      {Extended(5, 2, 3, 0x0082, "Service Pack 1", 3790),
       "OS: Microsoft Windows Server&nbsp;2003 family, Datacenter Edition Service Pack 1 (Build 3790)\r\n"},
      {Extended(5, 2, 3, 0x0002, "Service Pack 1", 3790),
       "OS: Microsoft Windows Server&nbsp;2003 family, Enterprise Edition Service Pack 1 (Build 3790)\r\n"},
      {Extended(5, 2, 3, 0x0400, "", 3790),
       "OS: Microsoft Windows Server&nbsp;2003 family, Web Edition  (Build 3790)\r\n"},
      {Extended(5, 2, 3, 0x0410, "", 3790),
       "OS: Microsoft Windows Server&nbsp;2003 family, Standard Edition  (Build 3790)\r\n"},
      {Extended(5, 2, 3, 0, "", 3790),
       "OS: Microsoft Windows Server&nbsp;2003 family, Standard Edition  (Build 3790)\r\n"},
      {Extended(5, 0, 3, 0x0082, "Service Pack 4", 2195),
       "OS: Microsoft Windows 2000 Datacenter Server Service Pack 4 (Build 2195)\r\n"},
      {Extended(5, 0, 3, 0x0002, "Service Pack 4", 2195),
       "OS: Microsoft Windows 2000 Advanced Server Service Pack 4 (Build 2195)\r\n"},
      {Extended(5, 0, 3, 0x0400, "Service Pack 4", 2195),
       "OS: Microsoft Windows 2000 Server Service Pack 4 (Build 2195)\r\n"},
      {Extended(4, 0, 3, 0, "Service Pack 6", 1381),
       "OS: Microsoft Windows NT Server 4.0Service Pack 6 (Build 1381)\r\n"},
      {Extended(4, 0, 3, 0x0002, "Service Pack 6", 1381),
       "OS: Microsoft Windows NT Server 4.0, Enterprise Edition Service Pack 6 (Build 1381)\r\n"},
      {Extended(5, 1, 3, 0, "", 2600), "OS: Microsoft Windows XP Server 4.0 (Build 2600)\r\n"},
      {Extended(6, 0, 3, 0, "Service Pack 2", 6002), "OS: Server 4.0Service Pack 2 (Build 6002)\r\n"},
      {Extended(5, 0, 2, 0x0002, "Service Pack 4", 2195), "OS: Microsoft Windows 2000 Service Pack 4 (Build 2195)\r\n"},
      {Extended(5, 1, 9, 0, "Service Pack 3", 2600), "OS: Microsoft Windows XP Service Pack 3 (Build 2600)\r\n"},
  };
  // SERVERNT is deliberately at odds with the workstation rows: if the registry were consulted,
  // they would name a server edition and fail.
  for (const auto& c : cases) {
    // The product options of the registry are not asked when the extended record is there.
    EXPECT_EQ(Describe(c.record, {"SERVERNT", false, false}), c.line);
  }
}

// An unknown type such as "Cluster" drops only the edition and keeps version, service pack and
// build. A missing value, with or without its key, cuts the line short. The known types are
// spelled in upper, lower and mixed case.
TEST(DescribeWindowsVersion, TakesTheNtEditionFromTheRegistryWithoutTheExtendedRecord) {
  const struct {
    Registry registry;
    const char* line;
  } cases[] = {
      {{"WINNT", false, false}, "OS: Microsoft Windows NT Workstation 4.0 Service Pack 5 (Build 1381)\r\n"},
      {{"lanmannt", false, false}, "OS: Microsoft Windows NT Server 4.0 Service Pack 5 (Build 1381)\r\n"},
      {{"ServerNT", false, false}, "OS: Microsoft Windows NT Advanced Server 4.0 Service Pack 5 (Build 1381)\r\n"},
      {{"Cluster", false, false}, "OS: Microsoft Windows NT 4.0 Service Pack 5 (Build 1381)\r\n"},
      // Without the product type the line ends after the product name.
      {{std::nullopt, true, false}, "OS: Microsoft Windows NT \r\n"},
      {{std::nullopt, false, false}, "OS: Microsoft Windows NT \r\n"},
  };
  // The record stays the same for the whole table, so any difference between the lines comes from
  // the registry.
  for (const auto& c : cases) EXPECT_EQ(Describe(Basic(2, 4, 0, "Service Pack 5", 1381), c.registry), c.line);
  // A second version shows that the number in the line is built from the record, here 3 and 51,
  // and is not a fixed 4.0.
  EXPECT_EQ(Describe(Basic(2, 3, 51, "Service Pack 5", 1057), {"WINNT", false, false}),
            "OS: Microsoft Windows NT Workstation 3.51 Service Pack 5 (Build 1057)\r\n");
}

// Three things must hold together for 6A: version 4.0, a csd of "Service Pack 6" in any case, and
// the hotfix key. The last three rows each break one of them. The upper-case row still expects
// "Service Pack 6A", so the text is replaced and not merely extended by a letter.
TEST(DescribeWindowsVersion, ShowsServicePack6AOnlyWithItsHotfix) {
  const struct {
    WindowsVersionRecord record;
    bool hotfix;
    const char* line;
  } cases[] = {
      {Extended(4, 0, 1, 0, "Service Pack 6", 1381), true,
       "OS: Microsoft Windows NT Workstation 4.0 Service Pack 6A (Build 1381)\r\n"},
      {Extended(4, 0, 1, 0, "SERVICE PACK 6", 1381), true,
       "OS: Microsoft Windows NT Workstation 4.0 Service Pack 6A (Build 1381)\r\n"},
      {Extended(4, 0, 1, 0, "Service Pack 6", 1381), false,
       "OS: Microsoft Windows NT Workstation 4.0 Service Pack 6 (Build 1381)\r\n"},
      {Extended(4, 0, 1, 0, "Service Pack 5", 1381), true,
       "OS: Microsoft Windows NT Workstation 4.0 Service Pack 5 (Build 1381)\r\n"},
      {Extended(5, 0, 1, 0, "Service Pack 6", 2195), true,
       "OS: Microsoft Windows 2000 Professional Service Pack 6 (Build 2195)\r\n"},
  };
  // No product type is given because the extended records already decide the edition; the hotfix
  // key is the only registry input here.
  for (const auto& c : cases) EXPECT_EQ(Describe(c.record, {std::nullopt, false, c.hotfix}), c.line);
}

TEST(DescribeWindowsVersion, WithoutAVersionRecordSaysSo) {
  EXPECT_EQ(Describe(std::nullopt), "OS: (unable to known)\r\n");
}

}  // namespace
