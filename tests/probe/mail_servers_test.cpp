// The real mail servers the mail probes are tested against behave as those tests rely on:
// postfix takes AUTH LOGIN after a plain HELO and delivers into dovecot's mailbox, and
// dovecot answers POP3's "user" with a bare "+OK".
#include "tests/support/mail_servers.h"

#include <gtest/gtest.h>

#include "platform/socket.h"

namespace {

// Sends `line` (when not empty) and returns the reply chunk that follows.
std::string Say(platform::TcpSocket& socket, const std::string& line) {
  if (!line.empty()) socket.Send(line.data(), static_cast<int>(line.size()));
  char buffer[4096];
  const int got = socket.Receive(buffer, sizeof buffer);
  return got > 0 ? std::string(buffer, static_cast<size_t>(got)) : std::string();
}

TEST(MailServers, PostfixDeliversAfterHeloAndAuthLoginAndDovecotServesIt) {
  MailServers servers;
  ASSERT_TRUE(servers.started()) << servers.Failure();
  platform::TcpSocket smtp;
  smtp.SetTimeouts(5000, 5000);
  ASSERT_TRUE(smtp.Connect("127.0.0.1", servers.smtpPort()));
  const struct {
    std::string line;
    std::string reply;
  } dialogue[] = {
      {"", "220 "},
      {"HELO 127.0.0.1\r\n", "250 "},
      {"AUTH LOGIN\r\n", "334 "},
      {"dGVzdGVy\r\n", "334 "},      // tester
      {"UXYzLXB3IXg3\r\n", "235 "},  // the password
      {"MAIL FROM: <tester@qv3.test>\r\n", "250 "},
      {"RCPT TO: <someone@elsewhere.test>\r\n", "250 "},
      {"DATA\r\n", "354 "},
      {"Subject: check\r\n\r\nbody line\r\n.\r\n", "250 "},
      {"QUIT\r\n", "221 "},
  };
  for (const auto& step : dialogue) {
    EXPECT_EQ(Say(smtp, step.line).rfind(step.reply, 0), 0u) << step.line;
  }
  const std::vector<std::string> messages = servers.WaitForMessages(1);
  ASSERT_EQ(messages.size(), 1u) << servers.Failure();
  EXPECT_NE(messages[0].find("\nSubject: check\n"), std::string::npos) << messages[0];
  EXPECT_TRUE(messages[0].ends_with("\n\nbody line\n")) << messages[0];

  platform::TcpSocket pop3;
  pop3.SetTimeouts(5000, 5000);
  ASSERT_TRUE(pop3.Connect("127.0.0.1", servers.pop3Port()));
  EXPECT_EQ(Say(pop3, "").rfind("+OK ", 0), 0u);
  EXPECT_EQ(Say(pop3, "user tester\r\n"), "+OK\r\n");
}

}  // namespace
