// The mail probes against real servers: postfix takes the test mail and a message file by
// AUTH LOGIN and delivers them into dovecot's mailbox, where POP3 and IMAP log in and out.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "probe/socket_probe.h"
#include "tests/support/mail_servers.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "wire/result_codes.h"

namespace {

const std::string kPasswordBase64 = "UXYzLXB3IXg3";

class RealMailServers : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(servers.started()) << servers.Failure(); }

  ProgramRun Run(const char* name, int port, const std::vector<std::string>& more = {}) {
    std::vector<std::string> words = {"-case",   name,
                                      "-host",   "127.0.0.1",
                                      "-port",   std::to_string(port),
                                      "-user",   MailServers::kUser,
                                      "-pass",   MailServers::kPassword,
                                      "-domain", MailServers::kDomain};
    words.insert(words.end(), more.begin(), more.end());
    return RunQv3nd(words);
  }

  // The result code of one probe run in this process.
  int Probe(int (SocketProbe::*test)(const ProbeOptions*), int port, const char* pass) {
    SocketProbe probe(true);
    probe.SetOutput([](std::string_view) {});
    SetTextField(probe.options.host, "127.0.0.1");
    probe.options.port = port;
    SetTextField(probe.options.user, MailServers::kUser);
    SetTextField(probe.options.pass, pass);
    SetTextField(probe.options.domain, MailServers::kDomain);
    SetTextField(probe.options.email, MailServers::Address());
    return (probe.*test)(nullptr);
  }

  static void ExpectResult(const ProgramRun& run, int code) {
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_NE(run.output.find("\r\r\n" + std::string(kResultLabel) + std::to_string(code) + "\r\r\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find(MailServers::kPassword), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find(kPasswordBase64), std::string::npos) << run.output;
  }

  MailServers servers;
  TempDir dir;
};

TEST_F(RealMailServers, TheTestMailIsDeliveredAndReadBackByPop3AndImapLogsInAndOut) {
  ExpectResult(Run("SMTP", servers.smtpPort()), kResultOk);
  const std::vector<std::string> messages = servers.WaitForMessages(1);
  ASSERT_EQ(messages.size(), 1u) << servers.Failure();
  static const std::regex kHead(
      "\nFrom: \"tester\" <tester@qv3\\.test>\n"
      "Subject: \\[QV3ND\\] SMTP TESTING!\n"
      "To: tester@qv3\\.test\n"
      "Date: (Mon|Tue|Wed|Thu|Fri|Sat|Sun), [0-3][0-9] (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [0-9]{4} "
      "[0-2][0-9]:[0-5][0-9]:[0-6][0-9] \\([A-Za-z0-9 .+-]+\\)\n"  // Windows names its zones in words
      "MIME-Version: 1\\.0\n"
      "Content-Type: text/plain\n");  // postfix drops the Return-Path line and writes its own
  EXPECT_TRUE(std::regex_search(messages[0], kHead)) << messages[0];
  EXPECT_TRUE(messages[0].ends_with("\n\n\nJust a test mail, please ignore it.\n\n")) << messages[0];

  const ProgramRun pop3 = Run("POP3", servers.pop3Port());
  ExpectResult(pop3, kResultOk);
  EXPECT_EQ(pop3.output.rfind("POP3< +OK Dovecot (Debian) ready.\r\r\nPOP3> user tester\r\r\nPOP3< +OK\r\r\n"
                              "POP3> pass ****\r\r\nPOP3< +OK Logged in.\r\r\nPOP3> UIDL\r\r\n"
                              "POP3> ( skip... )\r\r\nPOP3> .\r\r\nPOP3< +OK \r\r\n"
                              "POP3< ( skip... )\r\r\nPOP3< .\r\r\n\r\r\n",
                              0),
            0u)
      << pop3.output;

  const ProgramRun imap = Run("IMAP", servers.imapPort());
  ExpectResult(imap, kResultOk);
  EXPECT_NE(imap.output.find("IMAP> 1 LOGIN ****\r\r\nIMAP< 1 OK "), std::string::npos) << imap.output;
  EXPECT_NE(imap.output.find("IMAP> 2 LOGOUT\r\r\nIMAP< * BYE"), std::string::npos) << imap.output;
}

TEST_F(RealMailServers, AMessageFileArrivesWithItsBodyUnchanged) {
  const std::string longLine(20000, 'x');
  WriteFileBytes(dir / "qv3diag.out",
                 "From: \"tester\" <tester@qv3.test>\r\r\nSubject: [QV3ND] log of tester\r\r\n\r\r\nfirst\r\r\n"
                 "..dotted\r\r\n" +
                     longLine + "\r\r\n\r\r\nlast\r\r\n\r\r\n.");
  ExpectResult(Run("SMTP", servers.smtpPort(), {"-email", "support@corvane.example", "-path", dir / "qv3diag.out"}),
               kResultOk);
  const std::vector<std::string> messages = servers.WaitForMessages(1);
  ASSERT_EQ(messages.size(), 1u) << servers.Failure();
  EXPECT_NE(messages[0].find("\nSubject: [QV3ND] log of tester\n"), std::string::npos) << messages[0];
  EXPECT_TRUE(messages[0].ends_with("\n\nfirst\n.dotted\n" + longLine + "\n\nlast\n\n"))
      << std::regex_replace(messages[0], std::regex("x{100,}"), "<x...>");
}

TEST_F(RealMailServers, AWrongPasswordIsRefusedByEveryProbe) {
  EXPECT_EQ(Probe(&SocketProbe::TestSmtp, servers.smtpPort(), "wrong"), kPasswordRefused);
  EXPECT_EQ(Probe(&SocketProbe::TestPop3, servers.pop3Port(), "wrong"), kPasswordRefused);
  EXPECT_EQ(Probe(&SocketProbe::TestImap, servers.imapPort(), "wrong"), kAuthRefused);
  EXPECT_TRUE(servers.WaitForMessages(0).empty());
}

TEST_F(RealMailServers, AnEmptyMailboxEndsPop3WithTheFailedRetrieval) {
  const ProgramRun run = Run("POP3", servers.pop3Port());
  ExpectResult(run, kRetrRefused);
  EXPECT_NE(run.output.find("POP3> .\r\r\nPOP3< RETR 1 FAILED\r\r\n\r\r\n"), std::string::npos) << run.output;
}

}  // namespace
