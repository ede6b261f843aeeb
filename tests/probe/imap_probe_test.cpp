// The IMAP dialogue against scripted replies: untagged chunks before a tagged reply, and the
// refusal of each step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/probe/mail_probe_fixture.h"
#include "tests/support/scripted_server.h"
#include "wire/result_codes.h"

namespace {

const char kLogin[] = "1 LOGIN joe S3cret-pw\r\n";
const char kLogout[] = "2 LOGOUT\r\n";

// Greeting, then the chunks that answer LOGIN and those that answer LOGOUT, each on its own.
std::vector<ServerStep> Script(const std::vector<std::string>& login, const std::vector<std::string>& logout) {
  std::vector<ServerStep> steps = {Send("* OK [CAPABILITY IMAP4rev1] ready\r\n"), ReadUntil(kLogin)};
  for (const std::string& chunk : login) steps.push_back(Send(chunk, kChunkGapMillis));
  steps.push_back(ReadUntil(kLogout));
  for (const std::string& chunk : logout) steps.push_back(Send(chunk, kChunkGapMillis));
  steps.push_back(ReadUntil(""));
  return steps;
}

using ImapProbe = MailProbeFixture;

TEST_F(ImapProbe, TakesOneUntaggedChunkBeforeEachTaggedReply) {
  const struct {
    const char* name;
    std::vector<std::string> login;
    std::vector<std::string> logout;
    int result;
    bool loggedOut;  // whether LOGOUT was sent
  } cases[] = {
      {"tagged replies alone", {"1 OK Logged in\r\n"}, {"2 OK Logout completed.\r\n"}, kResultOk, true},
      {"an untagged chunk first",
       {"* CAPABILITY IMAP4rev1\r\n", "1 OK Logged in\r\n"},
       {"* BYE Logging out\r\n", "2 OK Logout completed.\r\n"},
       kResultOk,
       true},
      {"logout lines in one chunk",
       {"1 OK Logged in\r\n"},
       {"* BYE Logging out\r\n2 OK Logout completed.\r\n"},
       kResultOk,
       true},
      {"two untagged chunks first",
       {"* CAPABILITY IMAP4rev1\r\n", "* OK still\r\n", "1 OK Logged in\r\n"},
       {},
       kAuthRefused,
       false},
      {"login refused", {"1 NO [AUTHENTICATIONFAILED] Authentication failed.\r\n"}, {}, kAuthRefused, false},
      {"logout refused", {"1 OK Logged in\r\n"}, {"2 BAD no\r\n"}, kCloseNotAcknowledged, true},
      {"logout refused after an untagged chunk",
       {"1 OK Logged in\r\n"},
       {"* BYE\r\n", "2 NO no\r\n"},
       kCloseNotAcknowledged,
       true},
  };
  for (const auto& c : cases) {
    ScriptedServer server(Script(c.login, c.logout));
    Aim(server.port());
    EXPECT_EQ(probe.TestImap(), c.result) << c.name;
    EXPECT_EQ(server.Received(), std::string(kLogin) + (c.loggedOut ? kLogout : "")) << c.name;
    EXPECT_NE(output.find("IMAP> 1 LOGIN ****\r\n"), std::string::npos) << output;
    ExpectNoPasswordShown();
  }
}

TEST_F(ImapProbe, ShowsTheDialogueWithTheLoginMasked) {
  ScriptedServer server(Script({"* CAPABILITY IMAP4rev1\r\n", "1 OK Logged in\r\n"},
                               {"* BYE Logging out\r\n2 OK Logout completed.\r\n"}));
  Aim(server.port());
  EXPECT_EQ(probe.TestImap(), kResultOk);
  EXPECT_EQ(output,
            "IMAP< * OK [CAPABILITY IMAP4rev1] ready\r\n"
            "IMAP> 1 LOGIN ****\r\n"
            "IMAP< * CAPABILITY IMAP4rev1\r\n"
            "IMAP< 1 OK Logged in\r\n"
            "IMAP> 2 LOGOUT\r\n"
            "IMAP< * BYE Logging out\r\n2 OK Logout completed.\r\n");
}

TEST_F(ImapProbe, AGreetingThatIsNoUntaggedLineSendsNothing) {
  ScriptedServer server({Send("+OK POP3 here\r\n"), ReadUntil("")});
  Aim(server.port());
  EXPECT_EQ(probe.TestImap(), kNoGreeting);
  EXPECT_EQ(server.Received(), "");
}

}  // namespace
