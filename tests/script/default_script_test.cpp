// The built-in default script: written to disk, loaded, translated and expanded.
#include <gtest/gtest.h>

#include "script/deployment.h"
#include "script/resources.h"
#include "script/zentrik_app.h"
#include "tests/support/console_forms.h"
#include "tests/support/environment.h"
#include "tests/support/temp_dir.h"

namespace {

using deployment::kBackupMailHost;
using deployment::kMailHost;
using deployment::kReferenceHostA;
using deployment::kReferenceHostB;
using deployment::kThroughputHost;
using deployment::kWebHost;

// The expected script, built from the same deployment constants and console commands that the
// other expectations here use. The four account names are followed by a blank and no value, so
// they load as empty variables. The last entry is an empty line, the thirty-sixth.
std::string DefaultScriptText() {
  const std::string lines[] = {
      "$userid ",
      "$domain ",
      "$pass ",
      "$email ",
      "",
      std::string("$rpt-email ") + deployment::kReportMailbox,
      std::string("$rpt-smtp ") + kMailHost,
      "$use_full_email false",
      "",
      std::string("$smtp_server ") + kMailHost,
      std::string("$pop3_server ") + kMailHost,
      std::string("$imap_server ") + kMailHost,
      std::string("$http_server ") + kWebHost,
      "",
      std::string("RUN ") + kAddressCommand,
      "",
      "DNS $smtp_server",
      std::string("DNS ") + kReferenceHostA,
      std::string("DNS ") + kReferenceHostB,
      "PING $imap_server",
      std::string("PING ") + kReferenceHostA,
      std::string("PING ") + kReferenceHostB,
      "",
      std::string("TRCR ") + kMailHost,
      std::string("TRCR ") + kBackupMailHost,
      std::string("TRCR ") + kReferenceHostA,
      std::string("TRCR ") + kReferenceHostB,
      "",
      "SMTP -host $smtp_server -port 25",
      "POP3 -host $pop3_server -port 110",
      "IMAP -host $imap_server",
      "HTTP -host $http_server",
      "",
      std::string("TRTS -host ") + kThroughputHost + " -size 1024000",
      std::string("TRTR -host ") + kThroughputHost + " -size 3072000",
      "",
  };
  std::string text;
  // CR LF is added to the last entry too, so the text ends in two line ends in a row. The tests
  // compare it byte for byte, whatever the platform's own line end is.
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TEST(DefaultScript, IsBuiltInUnderItsResourceName) {
  EXPECT_EQ(FindResourceText("QV3DIAG.CONF"), DefaultScriptText());
  // The lookup of a resource minds letter case: the lower-case name finds nothing, although the
  // file on disk is written under it.
  EXPECT_EQ(FindResourceText("qv3diag.conf"), std::nullopt);
}

TEST(WriteDefaultScript, WritesTheThirtySixLinesWithCrLfIntoAnEmptyFolder) {
  const TempDir folder;
  CZentrik_App app("/opt/qv3nd/qv3nd", folder.path().string());
  app.WriteDefaultScript();
  EXPECT_EQ(ReadFileBytes(folder / "qv3diag.conf"), DefaultScriptText());
}

TEST(WriteDefaultScript, LeavesAnExistingScriptAlone) {
  const TempDir folder;
  // One short line with a bare LF, so both a replaced and an appended script would show in the
  // comparison.
  WriteFileBytes(folder / "qv3diag.conf", "RUN ls\n");
  CZentrik_App app("/opt/qv3nd/qv3nd", folder.path().string());
  app.WriteDefaultScript();
  EXPECT_EQ(ReadFileBytes(folder / "qv3diag.conf"), "RUN ls\n");
}

// The commands as they stand after loading and before expansion: the script's keywords have become
// command lines, but names such as $smtp_server and $conntest are still in place. Variable lines
// and empty lines add no command, which leaves 17 of the 36 lines.
std::list<std::string> DefaultCommands() {
  // The SMTP probe takes "-domain" as well; the POP3 and IMAP lines below go without it.
  const std::string smtp = "$conntest -case SMTP -user $userid -pass $pass -domain $domain ";
  return {
      kAddressCommand,
      "nslookup $smtp_server",
      std::string("nslookup ") + kReferenceHostA,
      std::string("nslookup ") + kReferenceHostB,
      std::string(kPingCommand) + "$imap_server",
      std::string(kPingCommand) + kReferenceHostA,
      std::string(kPingCommand) + kReferenceHostB,
      std::string(kTraceCommand) + kMailHost,
      std::string(kTraceCommand) + kBackupMailHost,
      std::string(kTraceCommand) + kReferenceHostA,
      std::string(kTraceCommand) + kReferenceHostB,
      smtp + "-host $smtp_server -port 25",
      "$conntest -case POP3 -user $userid -pass $pass -host $pop3_server -port 110",
      "$conntest -case IMAP -user $userid -pass $pass -host $imap_server",
      "$conntest -case HTTP -host $http_server",
      std::string("$conntest -case TRTS -host ") + kThroughputHost + " -size 1024000",
      std::string("$conntest -case TRTR -host ") + kThroughputHost + " -size 3072000",
  };
}

TEST(DefaultScript, LoadsWithItsSeventeenCommandsInScriptOrder) {
  // A configured proxy would add its own lookup, ping and trace, making 20 commands instead of 17.
  const ScopedProxy noProxy(std::nullopt);
  const TempDir folder;
  CZentrik_App app("/opt/qv3nd/qv3nd", folder.path().string());
  app.WriteDefaultScript();
  ASSERT_TRUE(app.LoadScript(app.scriptPath, true));
  EXPECT_EQ(app.commands, DefaultCommands());

  // The names come out sorted, not in script order, and "_" sorts before "r", so $use_full_email
  // precedes $userid. The script sets eleven of the twelve; $conntest is not in it and comes from
  // the application.
  std::vector<std::string> names;
  for (const auto& [name, value] : app.variables) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"$conntest", "$domain", "$email", "$http_server", "$imap_server", "$pass",
                                             "$pop3_server", "$rpt-email", "$rpt-smtp", "$smtp_server",
                                             "$use_full_email", "$userid"}));
  EXPECT_EQ(app.variables["$rpt-email"], deployment::kReportMailbox);
  EXPECT_EQ(app.variables["$use_full_email"], "false");
}

TEST(DefaultScript, AProxyAddsItsLookupPingAndTraceAtTheEnd) {
  const TempDir folder;
  CZentrik_App app("/opt/qv3nd/qv3nd", folder.path().string());
  app.WriteDefaultScript();
  ASSERT_TRUE(app.LoadScript(app.scriptPath, true));
  // The call comes after loading, so the three commands are appended behind the script's own and
  // the first 17 stay as they were.
  app.AddProxyCommands("proxy.example");
  std::list<std::string> expected = DefaultCommands();
  expected.insert(expected.end(), {"nslookup proxy.example", std::string(kPingCommand) + "proxy.example",
                                   std::string(kTraceCommand) + "proxy.example"});
  EXPECT_EQ(app.commands, expected);
}

TEST(DefaultScript, ExpandsWithTheAccountIntoCompleteCommandLines) {
  const ScopedProxy noProxy(std::nullopt);
  const TempDir folder;
  CZentrik_App app("/opt/qv3nd/qv3nd", folder.path().string());
  app.WriteDefaultScript();
  ASSERT_TRUE(app.LoadScript(app.scriptPath, true));
  // The script leaves these four empty. They are filled in after loading and before expansion,
  // which writes the values into the command lines.
  app.variables["$userid"] = "joe";
  app.variables["$domain"] = "d.example";
  app.variables["$pass"] = "s3cret";
  app.variables["$email"] = "joe@d.example";
  ASSERT_TRUE(app.ExpandCommands());

  // `commands` is a list, which has no access by position, so it is copied into a vector for the
  // checks below.
  const std::vector<std::string> lines(app.commands.begin(), app.commands.end());
  // ASSERT, because the lines below read positions up to 16.
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0], kAddressCommand);
  EXPECT_EQ(lines[1], std::string("nslookup ") + kMailHost);
  // Position 4 follows the address command and three lookups: it is the ping of $imap_server,
  // which the script sets to the mail host.
  EXPECT_EQ(lines[4], std::string(kPingCommand) + kMailHost);
  // $conntest has become the bare program name without its folder. The account's values hold no
  // blanks or quotes, so they stand unquoted.
  EXPECT_EQ(lines[11],
            std::string("qv3nd -case SMTP -user joe -pass s3cret -domain d.example -host ") + kMailHost + " -port 25");
  EXPECT_EQ(lines[12], std::string("qv3nd -case POP3 -user joe -pass s3cret -host ") + kMailHost + " -port 110");
  EXPECT_EQ(lines[13], std::string("qv3nd -case IMAP -user joe -pass s3cret -host ") + kMailHost);
  EXPECT_EQ(lines[14], std::string("qv3nd -case HTTP -host ") + kWebHost);
  EXPECT_EQ(lines[16], std::string("qv3nd -case TRTR -host ") + kThroughputHost + " -size 3072000");
  // A "$" left over would mean a name that found no variable, or a second use of a name in one
  // command, since expansion replaces the first occurrence.
  for (const std::string& line : lines) EXPECT_EQ(line.find('$'), std::string::npos) << line;
}

}  // namespace
