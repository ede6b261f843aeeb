// The "OS: " line of a POSIX system, and of this machine.
#include <gtest/gtest.h>

#include "sysinfo/browser_info.h"
#include "sysinfo/os_version.h"
#include "tests/support/environment.h"
#include "tests/sysinfo/scoped_desktop.h"

namespace {

TEST(PrettyNameOf, ReadsTheValueQuotedOrBare) {
  const struct {
    const char* text;
    std::optional<std::string> name;
  } cases[] = {
      {"NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n", "Debian GNU/Linux 12 (bookworm)"},
      {"PRETTY_NAME='Alpine Linux v3.19'", "Alpine Linux v3.19"},
      {"PRETTY_NAME=Plain\r\nID=x\r\n", "Plain"},
      {"PRETTY_NAME=\"Say \\\"hi\\\" \\\\ \\$5\"\n", "Say \"hi\" \\ $5"},
      {"# PRETTY_NAME=\"comment\"\nXPRETTY_NAME=\"other\"\n", std::nullopt},
      {"PRETTY_NAME=\"\"\n", ""},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(PrettyNameOf(c.text), c.name) << c.text;
}

TEST(DescribePosixSystem, NamesTheSystemAndItsKernel) {
  const platform::KernelIdentity kernel{"Linux", "6.1.0-18-amd64", "x86_64"};
  const std::string debian = "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n";
  const struct {
    std::optional<std::string> osRelease;
    std::optional<platform::KernelIdentity> kernel;
    const char* line;
  } cases[] = {
      {debian, kernel, "OS: Debian GNU/Linux 12 (bookworm) (Kernel 6.1.0-18-amd64 x86_64)\r\n"},
      {"ID=debian\n", kernel, "OS: Linux (Kernel 6.1.0-18-amd64 x86_64)\r\n"},
      {std::nullopt, kernel, "OS: Linux (Kernel 6.1.0-18-amd64 x86_64)\r\n"},
      {debian, std::nullopt, "OS: Debian GNU/Linux 12 (bookworm)\r\n"},
      {"ID=debian\n", std::nullopt, "OS: (unable to known)\r\n"},
      {std::nullopt, std::nullopt, "OS: (unable to known)\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(DescribePosixSystem(c.osRelease, c.kernel), c.line);
}

}  // namespace
