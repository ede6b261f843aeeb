// The POP3 dialogue against scripted replies: bare "+OK" status lines, listings and messages
// that end at their "." line whatever the chunks, and every refusal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/probe/mail_probe_fixture.h"
#include "tests/support/scripted_server.h"
#include "wire/result_codes.h"

namespace {

// Runs the probe's POP3 dialogue against a server that plays a fixed list of steps, then compares
// the result code, the bytes the server received and the transcript collected in output. Script()
// builds a complete good dialogue from its greeting, listing and message, and the refusal tests
// write out shorter step lists that stop at the failing reply. A test starts its server before it
// calls Aim(), because the port comes from the running server. The three checks belong together:
// the received bytes show where the dialogue stopped, which the result code alone would not prove.
const char kCommands[] = "user joe\r\npass S3cret-pw\r\nUIDL\r\nRETR 1\r\nQUIT\r\n";

// The transcript leaves out what varies between the cases: listing lines, message text and the
// words after the message's +OK. That is why "+OK 31 octets" and a bare "+OK" both have to give
// "+OK " here. RETR 1 and QUIT are sent but not shown.
const char kGoodRun[] =
    "POP3< +OK Dovecot ready.\r\n"
    "POP3> user joe\r\n"
    "POP3< +OK\r\n"
    "POP3> pass ****\r\n"
    "POP3< +OK Logged in.\r\n"
    "POP3> UIDL\r\n"
    "POP3> ( skip... )\r\n"
    "POP3> .\r\n"
    "POP3< +OK \r\n"
    "POP3< ( skip... )\r\n"
    "POP3< .\r\n";

// Each text a chunk of its own.
void SendChunks(std::vector<ServerStep>& steps, const std::vector<std::string>& chunks) {
  // The gap keeps the chunks apart on the wire. Without it TCP may join two sends, and an end line
  // meant to arrive in pieces would arrive whole.
  for (const std::string& chunk : chunks) steps.push_back(Send(chunk, kChunkGapMillis));
}

// A whole good dialogue with the given greeting, listing and message chunks.
std::vector<ServerStep> Script(const std::string& greeting, const std::vector<std::string>& listing,
                               const std::vector<std::string>& message) {
  // The server speaks first. The password step waits for a line end alone, so a wrong password
  // shows up in the check of the received bytes and does not stall the script.
  std::vector<ServerStep> steps = {Send(greeting),    ReadUntil("user joe\r\n"),  Send("+OK\r\n"),
                                   ReadUntil("\r\n"), Send("+OK Logged in.\r\n"), ReadUntil("UIDL\r\n")};
  SendChunks(steps, listing);
  steps.push_back(ReadUntil("RETR 1\r\n"));
  SendChunks(steps, message);
  steps.push_back(ReadUntil("QUIT\r\n"));
  // This has to stay the last step, because QuitRefused() overwrites steps.back().
  steps.push_back(Send("+OK Logging out.\r\n"));
  return steps;
}

using Pop3Probe = MailProbeFixture;

TEST_F(Pop3Probe, ReadsListingAndMessageToTheirEndLineWhateverTheChunks) {
  // The last two cases cut the end line after "." and after ".\r", so the probe has to remember
  // across receives how much of it has come. The dot-stuffed case has lines that begin with a dot
  // and must not be taken for the end.
  const struct {
    const char* name;
    std::string greeting;
    std::vector<std::string> listing;
    std::vector<std::string> message;
  } cases[] = {
      {"message whole with its +OK",
       "+OK Dovecot ready.\r\n",
       {"+OK\r\n1 a1\r\n2 b2\r\n.\r\n"},
       {"+OK 31 octets\r\nSubject: x\r\n\r\nbody\r\n.\r\n"}},
      {"dot-stuffed lines split across chunks",
       "+OK Dovecot ready.\r\n",
       {"+OK\r\n1 a1\r\n", "2 b2\r\n", ".\r\n"},
       {"+OK 60 octets\r\n", "Subject: x\r\n\r\n", "..dotted line\r\n", ".. another\r\n", "last\r\n.\r\n"}},
      {"end line split after its dot",
       "+OK Dovecot ready.\r\n",
       {"+OK\r\n1 a1\r\n.", "\r\n"},
       {"+OK\r\nbody\r\n.", "\r\n"}},
      {"end line split after its CR",
       "+OK Dovecot ready.\r\n",
       {"+OK\r\n1 a1\r\n.\r", "\n"},
       {"+OK\r\nbody\r\n.\r", "\n"}},
  };
  for (const auto& c : cases) {
    ScriptedServer server(Script(c.greeting, c.listing, c.message));
    Aim(server.port());
    EXPECT_EQ(probe.TestPop3(), kResultOk) << c.name;
    EXPECT_EQ(server.Received(), kCommands) << c.name;
    EXPECT_EQ(output, kGoodRun) << c.name;
    ExpectNoPasswordShown();
  }
}

TEST_F(Pop3Probe, ABareOkGreetingIsAccepted) {
  ScriptedServer server(Script("+OK\r\n", {"+OK\r\n.\r\n"}, {"+OK\r\nbody\r\n.\r\n"}));
  Aim(server.port());
  EXPECT_EQ(probe.TestPop3(), kResultOk);
  // With a start position of 0, rfind can match at the very beginning only, so this is a prefix
  // test.
  EXPECT_EQ(output.rfind("POP3< +OK\r\nPOP3> user joe\r\n", 0), 0u) << output;
}

TEST_F(Pop3Probe, AnEmptyMailboxEndsWithTheFailedRetrieval) {
  // The listing holds no entry, yet the probe still asks for message 1, and the refusal comes from
  // there.
  ScriptedServer server({Send("+OK ready\r\n"), ReadUntil("user joe\r\n"), Send("+OK\r\n"), ReadUntil("\r\n"),
                         Send("+OK Logged in.\r\n"), ReadUntil("UIDL\r\n"), Send("+OK\r\n.\r\n"),
                         ReadUntil("RETR 1\r\n"), Send("-ERR There's no message 1.\r\n"), ReadUntil("")});
  Aim(server.port());
  EXPECT_EQ(probe.TestPop3(), kRetrRefused);
  EXPECT_EQ(server.Received(), "user joe\r\npass S3cret-pw\r\nUIDL\r\nRETR 1\r\n");
  // The server's own -ERR text is replaced by the FAILED line.
  EXPECT_TRUE(output.ends_with("POP3> UIDL\r\nPOP3> ( skip... )\r\nPOP3> .\r\nPOP3< RETR 1 FAILED\r\n")) << output;
}

TEST_F(Pop3Probe, ARetrieveThatCannotBeSentIsAFailedRetrieval) {
  // The pause lets the probe read the listing's end line first. A reset right behind the data
  // could discard unread bytes, and the failure would then fall in the listing.
  ScriptedServer server({Send("+OK ready\r\n"), ReadUntil("user joe\r\n"), Send("+OK\r\n"), ReadUntil("\r\n"),
                         Send("+OK Logged in.\r\n"), ReadUntil("UIDL\r\n"), Send("+OK\r\n.\r\n"), Pause(20), Reset()});
  Aim(server.port());
  EXPECT_EQ(probe.TestPop3(), kRetrRefused);
  EXPECT_TRUE(output.ends_with("POP3> .\r\nPOP3< RETR 1 FAILED\r\n")) << output;
}

TEST_F(Pop3Probe, AListingRefusedIsReadUntilTheServerCloses) {
  // A -ERR line brings no "." line after it, so the reading ends with the server's close and the
  // result is that of an unfinished listing.
  ScriptedServer server({Send("+OK ready\r\n"), ReadUntil("user joe\r\n"), Send("+OK\r\n"), ReadUntil("\r\n"),
                         Send("+OK Logged in.\r\n"), ReadUntil("UIDL\r\n"), Send("-ERR Unknown command\r\n"),
                         Pause(kChunkGapMillis), Close()});
  Aim(server.port());
  EXPECT_EQ(probe.TestPop3(), kUidlNotEnded);
  EXPECT_EQ(server.Received(), "user joe\r\npass S3cret-pw\r\nUIDL\r\n");
  EXPECT_TRUE(output.ends_with("POP3< +OK Logged in.\r\nPOP3> UIDL\r\n")) << output;
}

// A good dialogue whose QUIT is refused.
std::vector<ServerStep> QuitRefused() {
  std::vector<ServerStep> steps = Script("+OK\r\n", {"+OK\r\n.\r\n"}, {"+OK\r\nbody\r\n.\r\n"});
  steps.back() = Send("-ERR no\r\n");
  return steps;
}

// "+OKAY" must fail, so matching the first three characters of the status is not enough. The last
// row is the one that has QUIT among its sent bytes, since there the QUIT itself is refused.
TEST_F(Pop3Probe, EveryRefusedStatusEndsTheDialogueWithItsCodeAndNoQuit) {
  const struct {
    std::vector<ServerStep> steps;
    int result;
    const char* sent;
  } cases[] = {
      {{Send("-ERR busy\r\n"), ReadUntil("")}, kNoGreeting, ""},
      {{Send("+OKAY\r\n"), ReadUntil("")}, kNoGreeting, ""},
      {{Send("+OK\r\n"), ReadUntil("user joe\r\n"), Send("-ERR\r\n"), ReadUntil("")}, kUserRefused, "user joe\r\n"},
      {{Send("+OK\r\n"), ReadUntil("user joe\r\n"), Send("+OK\r\n"), ReadUntil("\r\n"),
        Send("-ERR [AUTH] Authentication failed.\r\n"), ReadUntil("")},
       kPasswordRefused,
       "user joe\r\npass S3cret-pw\r\n"},
      {QuitRefused(), kCloseNotAcknowledged, kCommands},
  };
  for (const auto& c : cases) {
    ScriptedServer server(c.steps);
    Aim(server.port());
    EXPECT_EQ(probe.TestPop3(), c.result) << c.sent;
    EXPECT_EQ(server.Received(), c.sent);
    ExpectNoPasswordShown();
  }
}

}  // namespace
