// Values that arrive whole: a table of awkward values through the quoting, the expansion into
// a probe command, the log's display of it and the child's splitting; and an account whose
// password holds a blank, a quote, backslashes and a variable name logging in through a
// script's POP3, IMAP and SMTP lines against the real mail servers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_line.h"
#include "platform/process.h"
#include "runner/command_display.h"
#include "runner/run_controller.h"
#include "script/zentrik_app.h"
#include "tests/runner/recording_observer.h"
#include "tests/support/mail_servers.h"
#include "tests/support/temp_dir.h"
#include "wire/result_codes.h"

namespace {

using platform::QuoteCommandLineWord;
using platform::SplitCommandLine;

TEST(WholeValues, ComeBackAsOneWordThroughQuotingExpansionAndDisplay) {
  const struct {
    std::string value;
    std::string written;  // as the command line carries it
  } cases[] = {
      {"joe", "joe"},
      {"C:\\dir\\file", "C:\\dir\\file"},
      {"trailing\\", "trailing\\"},
      {"two words", "\"two words\""},
      {"tab\there", "\"tab\there\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"\\\"", "\"\\\\\\\"\""},
      {"end \\", "\"end \\\\\""},
      {"", "\"\""},
      {MailServers::kAwkwardPassword, "\"se cr\\\"et \\ $smtp_server\\\\\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(QuoteCommandLineWord(c.value), c.written) << c.value;
    EXPECT_EQ(SplitCommandLine("p " + c.written), (std::vector<std::string>{"p", c.value})) << c.value;

    CZentrik_App app("/opt/qv3nd/qv3nd (1)", "/tmp");
    app.variables = {{"$conntest", app.exeName},
                     {"$userid", c.value},
                     {"$pass", c.value},
                     {"$domain", c.value},
                     {"$smtp_server", "mail.example"}};
    app.commands = {CZentrik_App::TranslateCommand(kSmtp, "-host $smtp_server -port 25")};
    ASSERT_TRUE(app.ExpandCommands());
    const std::string& command = app.commands.front();
    EXPECT_EQ(command, "\"qv3nd (1)\" -case SMTP -user " + c.written + " -pass " + c.written + " -domain " + c.written +
                           " -host mail.example -port 25");
    EXPECT_EQ(SplitCommandLine(command),
              (std::vector<std::string>{"qv3nd (1)", "-case", "SMTP", "-user", c.value, "-pass", c.value, "-domain",
                                        c.value, "-host", "mail.example", "-port", "25"}));
    EXPECT_EQ(DisplayCommand(command, c.value), "\"qv3nd (1)\" -case SMTP -user " + c.written + " -pass " +
                                                    std::string(c.written.size(), '*') + " -domain " + c.written +
                                                    " -host mail.example -port 25");
  }
}

// The result codes of the log's result lines, in order.
std::vector<int> ResultCodes(const std::string& log) {
  std::vector<int> codes;
  for (size_t at = log.find(kResultLabel); at != std::string::npos; at = log.find(kResultLabel, at + 1)) {
    codes.push_back(std::atoi(log.c_str() + at + std::string_view(kResultLabel).size()));
  }
  return codes;
}

class AwkwardPassword : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(mail.started()) << mail.Failure(); }

  MailServers mail;
  TempDir dir;
  CZentrik_App app{"/opt/qv3nd/qv3nd", dir.path().string()};
  std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
};

TEST_F(AwkwardPassword, LogsInThroughTheScriptsProbeLines) {
  WriteFileBytes(app.scriptPath, "$smtp_server 127.0.0.1\nPOP3 -host $smtp_server -port " +
                                     std::to_string(mail.pop3Port()) + "\nIMAP -host $smtp_server -port " +
                                     std::to_string(mail.imapPort()) + "\nSMTP -host $smtp_server -port " +
                                     std::to_string(mail.smtpPort()) + "\n");
  ASSERT_TRUE(app.LoadScript(app.scriptPath, true));
  app.variables["$userid"] = MailServers::kAwkwardUser;
  app.variables["$domain"] = MailServers::kDomain;
  app.variables["$pass"] = MailServers::kAwkwardPassword;
  ASSERT_TRUE(app.ExpandCommands());
  ASSERT_NE(StartTestRun(app, observer), nullptr);
  ASSERT_TRUE(observer->WaitForEnd(60000));
  const std::string log = observer->log();
  // POP3 logs in, then finds the account's mailbox empty: every mail lands in the other one.
  EXPECT_NE(log.find("POP3> pass ****\r\r\nPOP3< +OK Logged in."), std::string::npos) << log;
  EXPECT_EQ(ResultCodes(log), (std::vector<int>{kRetrRefused, kResultOk, kResultOk})) << log;
  const std::string masked(QuoteCommandLineWord(MailServers::kAwkwardPassword).size(), '*');
  EXPECT_NE(log.find("qv3nd -case POP3 -user quoter -pass " + masked + " -host 127.0.0.1"), std::string::npos) << log;
  for (const char* part : {"se cr", "$smtp_server"}) EXPECT_EQ(log.find(part), std::string::npos) << part;
  EXPECT_EQ(mail.WaitForMessages(1).size(), 1u) << mail.Failure();
}

}  // namespace
