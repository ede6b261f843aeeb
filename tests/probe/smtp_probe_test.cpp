// The SMTP dialogue against scripted replies: every step's refusal, the test mail, the
// message file, the Base64 of the account and the password kept out of the transcript.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/probe/mail_probe_fixture.h"
#include "tests/support/scripted_server.h"
#include "tests/support/time_zone.h"
#include "wire/result_codes.h"

namespace {

// One step of the dialogue: what the server waits for, its good reply, and the probe's result
// when the server refuses instead.
struct Turn {
  // Empty for the greeting, where the server speaks first. Sent() also joins these texts into the
  // bytes the server is expected to have received.
  std::string waitFor;
  std::string reply;
  int refused;
};

// The test mail to `email` as sent, its Date shown as "<date>".
std::string TestMail(const std::string& email = "joe@mail.example") {
  // The address fills From, To and Return-Path, while the shown name stays "joe". The "<date>"
  // mark has two users: Script() recognises the test mail by it, and WithoutDate() puts it in
  // place of the real date. The closing "." line belongs to the text because it ends the DATA
  // phase.
  return "From: \"joe\" <" + email + ">\r\n" +   //
         "Subject: [QV3ND] SMTP TESTING!\r\n" +  //
         "To: " + email + "\r\n" +               //
         "Date: <date>\r\n" +                    //
         "MIME-Version: 1.0\r\n" +               //
         "Return-Path: " + email + "\r\n" +      //
         "Content-Type: text/plain\r\n\r\n\r\nJust a test mail, please ignore it.\r\n\r\n.\r\n";
}

// The tests rely on the order of the turns: 0 is the greeting, 3 the account name, 7 DATA, 8 the
// message and 9 QUIT. The account name and the password travel in Base64, so "joe" is expected as
// "am9l". MAIL FROM keeps the account's address whatever email is passed.
std::vector<Turn> Dialogue(const std::string& message = TestMail(), const std::string& email = "joe@mail.example") {
  return {
      {"", "220 mail.example ESMTP\r\n", kNoGreeting},
      {"HELO 127.0.0.1\r\n", "250 mail.example\r\n", kHeloRefused},
      {"AUTH LOGIN\r\n", "334 VXNlcm5hbWU6\r\n", kAuthRefused},
      {"am9l\r\n", "334 UGFzc3dvcmQ6\r\n", kUserRefused},
      {"UzNjcmV0LXB3\r\n", "235 2.7.0 Authentication successful\r\n", kPasswordRefused},
      {"MAIL FROM: <joe@mail.example>\r\n", "250 2.1.0 Ok\r\n", kMailFromRefused},
      {"RCPT TO: <" + email + ">\r\n", "250 2.1.5 Ok\r\n", kRcptToRefused},
      {"DATA\r\n", "354 End data with <CR><LF>.<CR><LF>\r\n", kDataRefused},
      {message, "250 2.0.0 Ok: queued as 12345\r\n", kMessageRefused},
      {"QUIT\r\n", "221 2.0.0 Bye\r\n", kCloseNotAcknowledged},
  };
}

// The server's side: the turns in order, the one at `refuseAt` answered with a refusal, after
// which it only listens until the client goes.
std::vector<ServerStep> Script(const std::vector<Turn>& turns, size_t refuseAt = SIZE_MAX) {
  std::vector<ServerStep> steps;
  for (size_t i = 0; i < turns.size(); ++i) {
    // The test mail's Date varies; its end is what the server waits for.
    const bool dated = turns[i].waitFor.find("Date: <date>") != std::string::npos;
    const std::string wait = dated ? std::string("\r\n.\r\n") : turns[i].waitFor;
    if (!wait.empty()) steps.push_back(ReadUntil(wait));
    // The refused turn's command is still read first, so it counts among the received bytes.
    if (i == refuseAt) {
      steps.push_back(Send("554 5.7.1 refused\r\n"));
      steps.push_back(ReadUntil(""));
      break;
    }
    steps.push_back(Send(turns[i].reply));
  }
  return steps;
}

// What the server received, the test mail's Date (in the POSIX form, UTC) replaced by "<date>".
std::string WithoutDate(const std::string& received) {
  // The pattern covers the whole line with both line ends. A date in another form or zone is left
  // as it was, and the comparison with "<date>" then fails.
  static const std::regex kDate(std::string("\r\nDate: ") + kUtcMailDatePattern + "\r\n");
  return std::regex_replace(received, kDate, "\r\nDate: <date>\r\n");
}

std::string Sent(const std::vector<Turn>& turns, size_t through) {
  std::string sent;
  // The turn at `through` is included. Passing turns.size() takes the whole dialogue, as the
  // second condition stops the loop.
  for (size_t i = 0; i <= through && i < turns.size(); ++i) sent += turns[i].waitFor;
  return sent;
}

using SmtpProbe = MailProbeFixture;

TEST_F(SmtpProbe, SendsTheTestMailAndShowsOnlySkipLinesForIt) {
  // The mail's date is made from the local zone, so the zone has to be set before the probe runs
  // for the UTC pattern to match.
  ScopedTimeZone zone("UTC0");
  const std::vector<Turn> turns = Dialogue();
  ScriptedServer server(Script(turns));
  Aim(server.port());
  EXPECT_EQ(probe.TestSmtp(), kResultOk);
  EXPECT_EQ(WithoutDate(server.Received()), Sent(turns, turns.size()));
  // The mail's text is replaced by the skip line, and the server's 250 after the mail is not shown
  // either. The password's Base64 appears as ****, while the account's is shown as sent.
  EXPECT_EQ(output,
            "SMTP< 220 mail.example ESMTP\r\n"
            "SMTP> HELO 127.0.0.1\r\n"
            "SMTP< 250 mail.example\r\n"
            "SMTP> AUTH LOGIN\r\n"
            "SMTP< 334 VXNlcm5hbWU6\r\n"
            "SMTP> am9l\r\n"
            "SMTP< 334 UGFzc3dvcmQ6\r\n"
            "SMTP> ****\r\n"
            "SMTP< 235 2.7.0 Authentication successful\r\n"
            "SMTP> MAIL FROM: <joe@mail.example>\r\n"
            "SMTP< 250 2.1.0 Ok\r\n"
            "SMTP> RCPT TO: <joe@mail.example>\r\n"
            "SMTP< 250 2.1.5 Ok\r\n"
            "SMTP> DATA\r\n"
            "SMTP< 354 End data with <CR><LF>.<CR><LF>\r\n"
            "SMTP> ( skip... )\r\n"
            "SMTP> .\r\n"
            "SMTP> QUIT\r\n"
            "SMTP< 221 2.0.0 Bye\r\n");
  ExpectNoPasswordShown();
}

TEST_F(SmtpProbe, EveryRefusedStepEndsTheDialogueWithItsCodeAndNoQuit) {
  ScopedTimeZone zone("UTC0");
  const std::vector<Turn> turns = Dialogue();
  // Turn 0 refuses the greeting, so nothing may have been sent. Turn 9 refuses QUIT, which is the
  // one round where QUIT is among the received bytes.
  for (size_t refuseAt = 0; refuseAt < turns.size(); ++refuseAt) {
    ScriptedServer server(Script(turns, refuseAt));
    Aim(server.port());
    EXPECT_EQ(probe.TestSmtp(), turns[refuseAt].refused) << refuseAt;
    EXPECT_EQ(WithoutDate(server.Received()), Sent(turns, refuseAt)) << refuseAt;
    ExpectNoPasswordShown();
  }
}

TEST_F(SmtpProbe, TheSenderIsTheAccountWhateverTheRecipient) {
  ScopedTimeZone zone("UTC0");
  const std::string email = "support@corvane.example";
  // The new address is expected in RCPT TO and in the mail's header lines, but not in MAIL FROM.
  const std::vector<Turn> turns = Dialogue(TestMail(email), email);
  ScriptedServer server(Script(turns));
  Aim(server.port());
  SetTextField(probe.options.email, email);
  EXPECT_EQ(probe.TestSmtp(), kResultOk);
  EXPECT_EQ(WithoutDate(server.Received()), Sent(turns, turns.size()));
}

TEST_F(SmtpProbe, AGreetingOfAHyphenLineAndAFinalLineInOneChunkIsAccepted) {
  ScopedTimeZone zone("UTC0");
  std::vector<Turn> turns = Dialogue();
  // In SMTP a hyphen after the code announces a further line, and a blank marks the last one.
  turns[0].reply = "220-mail.example ESMTP\r\n220 welcome\r\n";
  ScriptedServer server(Script(turns));
  Aim(server.port());
  EXPECT_EQ(probe.TestSmtp(), kResultOk);
  // Both lines came in one receive and share a single "SMTP< " mark.
  EXPECT_EQ(output.rfind("SMTP< 220-mail.example ESMTP\r\n220 welcome\r\nSMTP> HELO", 0), 0u) << output;
}

TEST_F(SmtpProbe, AFiftySevenByteAccountNameEndsInTheEncodersLineBreakAndTheCommandsOwn) {
  std::vector<Turn> turns = Dialogue();
  std::string encoded;
  // 57 bytes are 19 groups of three, and "aaa" encodes to "YWFh", which makes 76 characters, a
  // full Base64 line. The encoder closes a full line with its own break, so two line ends follow.
  for (int i = 0; i < 19; ++i) encoded += "YWFh";
  turns[3].waitFor = encoded + "\r\n\r\n";
  // Refusing at turn 3 ends the dialogue right behind the long name, so the extra line end is the
  // last thing received.
  ScriptedServer server(Script(turns, 3));
  Aim(server.port());
  SetTextField(probe.options.user, std::string(57, 'a'));
  EXPECT_EQ(probe.TestSmtp(), kUserRefused);
  EXPECT_EQ(server.Received(), Sent(turns, 3));
}

TEST_F(SmtpProbe, SendsAMessageFileWholeWithItsLastLineAndMasksItsEcho) {
  const std::string longLine(12000, 'x');  // more than a whole buffer
  // The file mixes plain "\r\n" with the "\r\r\n" of a text mode log, and its last line is a "."
  // with no line end.
  WriteFileBytes(dir / "qv3diag.out", "From: \"joe\" <joe@mail.example>\r\n\r\nlog\r\r\n" + longLine +
                                          "\r\r\n..dotted\r\r\n" + "start testing -user joe -pass " + kPassword +
                                          " x\r\r\n\r\n.");
  // Expected on the wire: "\r\r\n" becomes "\r\n", a plain "\r\n" stays, "..dotted" gets no
  // further dot, and the final "." gains the line end without which the server would go on
  // waiting.
  const std::string message = "From: \"joe\" <joe@mail.example>\r\n\r\nlog\r\n" + longLine + "\r\n..dotted\r\n" +
                              "start testing -user joe -pass " + kPassword + " x\r\n\r\n.\r\n";
  const std::vector<Turn> turns = Dialogue(message);
  ScriptedServer server(Script(turns));
  Aim(server.port());
  SetTextField(probe.options.path, dir / "qv3diag.out");
  EXPECT_EQ(probe.TestSmtp(), kResultOk);
  EXPECT_EQ(server.Received(), Sent(turns, turns.size()));
  // The 5 keeps "pass " itself. The echo stops there, so the rest of that line and the lines after
  // it are not shown.
  const std::string shown = message.substr(0, message.find("pass ") + 5) + "****\r\n";
  EXPECT_NE(output.find("SMTP< 354 End data with <CR><LF>.<CR><LF>\r\nSMTP> " + shown +
                        "SMTP< 250 2.0.0 Ok: queued as 12345\r\nSMTP> QUIT\r\n"),
            std::string::npos);
  ExpectNoPasswordShown();
}

TEST_F(SmtpProbe, AMessageFileThatCannotBeOpenedEndsTheDialogueAfterData) {
  const std::vector<Turn> turns = Dialogue();
  // DATA is accepted; the server then waits for a message that does not come.
  std::vector<ServerStep> steps = Script(std::vector<Turn>(turns.begin(), turns.begin() + 8));
  // The server listens until the probe closes, so a QUIT or a stray message would show up in the
  // received bytes.
  steps.push_back(ReadUntil(""));
  ScriptedServer server(steps);
  Aim(server.port());
  // The missing file comes to light after DATA has been accepted, so the commands up to DATA have
  // been sent by then.
  SetTextField(probe.options.path, dir / "missing.out");
  EXPECT_EQ(probe.TestSmtp(), kMessageFileMissing);
  EXPECT_EQ(server.Received(), Sent(turns, 7));
}

}  // namespace
