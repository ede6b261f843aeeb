// Reading script files: lines to variables and commands, the paths of the script state.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>

#include "platform/files.h"
#include "script/deployment.h"
#include "script/zentrik_app.h"
#include "tests/support/console_forms.h"
#include "tests/support/environment.h"
#include "tests/support/temp_dir.h"
#include "wire/case_table.h"
#include "wire/script_limits.h"

namespace {

using Variables = std::map<std::string, std::string>;
using Commands = std::list<std::string>;

// The variables a load yields besides the two that the loader sets itself.
Variables ScriptVariables(const CZentrik_App& app) {
  // Works on a copy because operator[] adds an empty entry for a name that is absent. A load that
  // failed to set one of the two built-ins would therefore leave an extra empty variable in the
  // result, and the comparison in the test would fail. A built-in that the script itself overrides
  // differs from the default and so stays visible, as in the "$conntest /usr/bin/other" case.
  Variables own = app.variables;
  if (own["$conntest"] == app.exeName) own.erase("$conntest");
  if (own["$rpt-email"] == deployment::kReportMailbox) own.erase("$rpt-email");
  return own;
}

// Copies of what a load left behind, since the app object and its folder are gone once LoadText
// returns.
struct Loaded {
  bool opened;
  Variables variables;
  Commands commands;
};

// Each call uses a folder and an app of its own, so nothing from one case's variables or commands
// can leak into the next.
Loaded LoadText(const std::string& text, bool withCommands = true) {
  const TempDir folder;
  WriteFileBytes(folder / "s.conf", text);
  // The last part of this path, "qv3nd", becomes exeName and thereby the default of $conntest that
  // ScriptVariables filters out.
  CZentrik_App app("/opt/qv3nd/qv3nd", folder.path().string());
  const bool opened = app.LoadScript(folder / "s.conf", withCommands);
  return {opened, ScriptVariables(app), app.commands};
}

// The variable names stand here as literal text: a load translates the script word but leaves
// $userid and the others unexpanded in the command. The trailing blank matters, because the
// script's own arguments are appended directly.
const std::string kSmtpPrefix = "$conntest -case SMTP -user $userid -pass $pass -domain $domain ";

// The table fixes the rules of the line format. Exactly one blank separates a word from its
// argument, so "$pass  x" gives " x". RUN is accepted in either letter case but only as a whole
// word: "RuN" works and "RUNX" is dropped. The translated words need capitals but may have letters
// after them: "DNSX host.example" becomes "nslookup host.example", while "dns" is ignored. One
// carriage return before the line end is removed and a second one stays in the value.
TEST(LoadScript, TurnsEachLineIntoAVariableOrACommand) {
  // Keeps the expected lists independent of any proxy configured on the machine that runs the
  // test.
  const ScopedProxy noProxy(std::nullopt);
  // Long enough, with the 1005-character command below, to show a line being cut or split by a
  // short buffer.
  const std::string longValue(600, 'v');
  const std::string longCommand = "echo " + std::string(1000, 'c');
  const struct {
    std::string text;
    Variables variables;
    Commands commands;
  } cases[] = {
      {"$userid\n", {{"$userid", ""}}, {}},
      {"$userid \n", {{"$userid", ""}}, {}},
      {"$pass  x\n", {{"$pass", " x"}}, {}},
      {"$note two blanks after  \n", {{"$note", "two blanks after  "}}, {}},
      {"$a 1\n$a 2\n", {{"$a", "2"}}, {}},
      {"$conntest /usr/bin/other\n$rpt-email me@x.example\n",
       {{"$conntest", "/usr/bin/other"}, {"$rpt-email", "me@x.example"}},
       {}},
      {"RUN ip route show\n", {}, {"ip route show"}},
      {"run ls -l\nRuN  two  blanks\n", {}, {"ls -l", " two  blanks"}},
      {"RUN\n", {}, {""}},
      {"RUNX a\ndns host.example\nSmtp -host h\nZZZ x\n# note\n", {}, {}},
      {"DNS host.example\nDNSX host.example\nDNS\n",
       {},
       {"nslookup host.example", "nslookup host.example", "nslookup "}},
      {"SMTPS -host h -port 25\n", {}, {kSmtpPrefix + "-host h -port 25"}},
      {"GETF -host h -url /x.conf\n", {}, {"$conntest -case GETF -host h -url /x.conf"}},
      {"\n   \n\t\n", {}, {}},
      // Indenting changes nothing: the argument text starts after the word.
      {"  DNS host.example\n", {}, {"nslookup host.example"}},
      {"  $pass secret\n\t$userid joe\n \t RUN  ls\n", {{"$pass", "secret"}, {"$userid", "joe"}}, {" ls"}},
      {"\tPING\n", {}, {kPingCommand}},
      // "$" alone names no variable.
      {"$ value\n$\n  $\tx\nRUN $x\n", {}, {"$x"}},
      {"$long " + longValue + "\nRUN " + longCommand + "\n", {{"$long", longValue}}, {longCommand}},
      {"$a 1\r\nPING h\r\n", {{"$a", "1"}}, {std::string(kPingCommand) + "h"}},
      {"$a x\r\r\n", {{"$a", "x\r"}}, {}},
      {"$a 1\nTRCR last.example", {{"$a", "1"}}, {std::string(kTraceCommand) + "last.example"}},
      {"$a 1\r\nTRCR last.example\r", {{"$a", "1"}}, {std::string(kTraceCommand) + "last.example"}},
  };
  // EXPECT rather than ASSERT lets the remaining cases run after a failure, and the printed text
  // tells which case it was.
  for (const auto& c : cases) {
    const Loaded loaded = LoadText(c.text);
    EXPECT_TRUE(loaded.opened);
    EXPECT_EQ(loaded.variables, c.variables) << c.text;
    EXPECT_EQ(loaded.commands, c.commands) << c.text;
  }
}

// The "$domain" line comes after two command lines on purpose: skipping commands must not end the
// reading, or a variable further down would be lost.
TEST(LoadScript, WithoutCommandsReadsTheVariablesAlone) {
  const Loaded loaded = LoadText("$userid joe\nRUN ls\nDNS h\n$domain d.example\n", false);
  EXPECT_EQ(loaded.variables, (Variables{{"$domain", "d.example"}, {"$userid", "joe"}}));
  EXPECT_TRUE(loaded.commands.empty());
}

// Compares app.variables directly instead of going through ScriptVariables, because the two
// built-in entries are the very thing under test here. An empty file counts as a successful load,
// unlike a missing one.
TEST(LoadScript, AnEmptyFileYieldsTheBuiltInVariablesAndNoCommands) {
  const TempDir folder;
  WriteFileBytes(folder / "empty.conf", "");
  CZentrik_App app("/opt/qv3nd/qv3nd", folder.path().string());
  // A configured proxy is the run preparation's business, not the loader's.
  const ScopedProxy proxy("http://proxy.example:3128");
  ASSERT_TRUE(app.LoadScript(folder / "empty.conf", true));
  EXPECT_EQ(app.variables, (Variables{{"$conntest", "qv3nd"}, {"$rpt-email", deployment::kReportMailbox}}));
  EXPECT_TRUE(app.commands.empty());
}

// The commands are appended behind whatever is already in the list, in the order lookup, ping,
// trace. An empty host leaves the list as it was, so "ls" alone remains after the first call.
TEST(AddProxyCommands, AddsTheHostsLookupPingAndTraceOrNothingWithoutAHost) {
  CZentrik_App app("/opt/qv3nd/qv3nd", "/tmp");
  app.commands = {"ls"};
  app.AddProxyCommands("");
  EXPECT_EQ(app.commands, (Commands{"ls"}));
  app.AddProxyCommands("proxy.example");
  EXPECT_EQ(app.commands, (Commands{"ls", "nslookup proxy.example", std::string(kPingCommand) + "proxy.example",
                                    std::string(kTraceCommand) + "proxy.example"}));
}

#ifndef _WIN32
// A script is a regular file of at most 1 MiB: anything else is refused at once, never read
// for ever (/dev/zero) or waited on (a pipe that nobody writes).
TEST(LoadScript, AFileThatCannotBeReadOrIsNoScriptEmptiesTheState) {
  const TempDir folder;
  std::filesystem::create_directory(folder / "folder.conf");
  // Asserted because without the pipe the path would merely be missing, and that case expects a
  // different failure text.
  ASSERT_EQ(mkfifo((folder / "pipe.conf").c_str(), 0600), 0);
  // One byte over the limit, the smallest size that is refused. The content is only blank lines,
  // so nothing but the size can be the reason.
  WriteFileBytes(folder / "large.conf", std::string(kMaxScriptBytes + 1, '\n'));
  const struct {
    std::string path;
    const char* failure;
  } cases[] = {
      {folder / "missing.conf", ""},
      {folder / "folder.conf", "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {folder / "pipe.conf", "not a regular file"},
      {folder / "large.conf", "larger than 1 MiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    CZentrik_App app("/opt/qv3nd/qv3nd", folder.path().string());
    // Both containers are filled beforehand; otherwise the checks for emptiness below could pass
    // without LoadScript having cleared anything.
    app.variables["$userid"] = "joe";
    app.commands.push_back("ls");
    EXPECT_FALSE(app.LoadScript(c.path, true));
    EXPECT_EQ(app.loadFailure, c.failure);
    EXPECT_TRUE(app.variables.empty());
    EXPECT_TRUE(app.commands.empty());
  }
}
#endif

// Counterpart of the large.conf case: together they pin the limit as inclusive.
TEST(LoadScript, AScriptOfExactly1MiBLoads) {
  const TempDir folder;
  const std::string line = "RUN ls\n";
  // The line is 7 bytes long, so the limit less 7 newlines plus the line makes exactly the limit.
  // Having the command at the very end proves that the file is read to its last byte.
  std::string text(kMaxScriptBytes - line.size(), '\n');
  WriteFileBytes(folder / "full.conf", text + line);
  CZentrik_App app("/opt/qv3nd/qv3nd", folder.path().string());
  ASSERT_TRUE(app.LoadScript(folder / "full.conf", true));
  EXPECT_EQ(app.commands, Commands{"ls"});
}

// A separator is added only where the directory lacks one: "/home/joe" gives
// "/home/joe/qv3diag.out", but "/" gives "/qv3diag.out". An empty directory means the current one,
// and an empty executable path falls back to the program's usual name.
TEST(CZentrikApp, TakesThePathsFromTheWorkingDirectoryAndTheProgramsFile) {
  const struct {
    std::string executable, directory, resultPath, scriptPath, exeName;
  } cases[] = {
#ifdef _WIN32
      {"C:\\Program Files\\Corvane qv3nd\\qv3nd.exe", "C:\\Users\\joe", "C:\\Users\\joe\\qv3diag.out",
       "C:\\Users\\joe\\qv3diag.conf", "qv3nd.exe"},
      {"C:\\qv3nd\\diag.bin", "C:\\", "C:\\qv3diag.out", "C:\\qv3diag.conf", "diag.bin"},
      {"C:/qv3nd/QV3ND.EXE", "", ".\\qv3diag.out", ".\\qv3diag.conf", "QV3ND.EXE"},
      {"", "C:/Temp/", "C:/Temp/qv3diag.out", "C:/Temp/qv3diag.conf", "qv3nd.exe"},
#else
      {"/opt/qv3nd/qv3nd", "/home/joe", "/home/joe/qv3diag.out", "/home/joe/qv3diag.conf", "qv3nd"},
      {"/opt/qv3nd/diag.bin", "/", "/qv3diag.out", "/qv3diag.conf", "diag.bin"},
      {"/opt/qv3nd/qv3nd", "", "./qv3diag.out", "./qv3diag.conf", "qv3nd"},
      {"", "/tmp/", "/tmp/qv3diag.out", "/tmp/qv3diag.conf", "qv3nd"},
#endif
  };
  for (const auto& c : cases) {
    const CZentrik_App app(c.executable, c.directory);
    EXPECT_EQ(app.resultPath, c.resultPath);
    EXPECT_EQ(app.scriptPath, c.scriptPath);
    EXPECT_EQ(app.exeName, c.exeName);
    EXPECT_FALSE(app.scriptFetched);
  }
  // Without arguments the paths come from the running process, so this holds only while the test
  // binary is called script_tests.
  const CZentrik_App running;
  EXPECT_EQ(running.scriptPath, DefaultScriptPath());  // where the probe mode's GETF stores a script
  EXPECT_EQ(running.exeName, std::string("script_tests") + platform::kExecutableSuffix);
}

}  // namespace
