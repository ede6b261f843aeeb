// The verdict on a command from what its child printed and how it ended, whatever chunks
// the output came in.
#include "runner/verdict_maker.h"

#include <gtest/gtest.h>

#include "wire/result_codes.h"

namespace {

// Canned command output goes into a VerdictMaker, and the verdict that comes out is compared with
// expected values. Text enters through Feed, in chunks, and Finish adds how the command ended and
// returns the verdict. The table, speed and last-line tests pass through Judge, which runs two
// makers over the same text, while the long dot line is fed to one maker directly. ProbeOutput
// builds the text of a probe around its result line. The ClassifyCommand tests cover the step
// before that, choosing from a command line the kind that a maker is constructed with.
const CommandEnd kStatus0{CommandEnd::How::kEnded, 0};

// The verdict on `output`, given whole and again byte by byte, which must agree.
Verdict Judge(CommandKind kind, const std::string& output, const CommandEnd& end = kStatus0) {
  // A maker gathers state from what it is fed, so the two ways of feeding need a maker apiece. In
  // the second, the view points at the loop's own `byte`, which is gone after the iteration: Feed
  // has to copy whatever it wants to keep before it returns.
  VerdictMaker whole(kind);
  whole.Feed(output);
  VerdictMaker bytes(kind);
  for (const char byte : output) bytes.Feed(std::string_view(&byte, 1));
  const Verdict verdict = whole.Finish(end);
  const Verdict again = bytes.Finish(end);
  // The verdict handed back is the one from the whole output, so what callers check of `kind` and
  // `speed` rests on that maker.
  EXPECT_EQ(again.outcome, verdict.outcome);
  EXPECT_EQ(again.code, verdict.code);
  EXPECT_EQ(again.reason, verdict.reason);
  return verdict;
}

// A probe's output as the pipe brings it: its lines end in CR CR LF.
std::string ProbeOutput(const std::string& transcript, int code, const std::string& speeds) {
  // The first CR CR LF closes the transcript's last line, so the label starts a line of its own.
  // "TRTS ..." with code 0 gives "TRTS ...", the line end, the label with "0", another line end,
  // then the speeds. An empty transcript makes the output begin with an empty line.
  return transcript + "\r\r\n" + kResultLabel + std::to_string(code) + "\r\r\n" + speeds;
}

// These lines follow the result line, so in rows that use them the result is not the last line and
// must be picked out from the middle of the output.
const std::string kNoSpeeds =
    "Upload Speed.: 0.00 KB/sec (0 bytes in 0.000 sec.)\r\r\nReceive Speed.: 0.00 KB/sec (0 bytes in 0.000 sec.)\r\r\n";

// A probe is judged by its result line: 10061 fails although the child ended with status 0, and a
// result of 0 passes even when a stop came after it. The tools and RUN are judged by their exit
// status, but a lookup also needs an address, so status 0 without one still fails.
TEST(VerdictMaker, JudgesEachKindOfCommandByWhatItPrintedAndHowItEnded) {
  const struct {
    const char* name;
    CommandKind kind;
    std::string output;
    // The second member is the exit status. It is empty for a stop, for a failed start and for an
    // end by a signal.
    CommandEnd end;
    Outcome outcome;
    // For a probe this is the number on the result line, for other programs the exit status. It is
    // empty when that source gave no number, as with a label that has no digits after it.
    std::optional<int> code;
    // Reasons are compared in full. Windows prints minimum 0, maximum 2, average 1, and the reason
    // reorders them to 0/1/2. A lookup reports the first address after the name, not the server's
    // own. A quoted last line skips blank lines and shows bytes outside ASCII as "?", so
    // "\xE9t\xE9" becomes "?t?".
    std::string reason;
  } cases[] = {
      {"SMTP passed", CommandKind::kSmtp, ProbeOutput("SMTP 220 ready\r\r\n", 0, kNoSpeeds), kStatus0, Outcome::kPassed,
       0, "the test ran to its end"},
      {"POP3 wrong password", CommandKind::kPop3, ProbeOutput("POP3 -ERR\r\r\n", 90003, kNoSpeeds), kStatus0,
       Outcome::kFailed, 90003, "the password was refused"},
      {"refused port", CommandKind::kImap, ProbeOutput("", 10061, kNoSpeeds), kStatus0, Outcome::kFailed, 10061,
       "the server refused the connection"},
      {"the probe's exit status tells nothing", CommandKind::kHttp, ProbeOutput("", 11001, kNoSpeeds), kStatus0,
       Outcome::kFailed, 11001, "the host name cannot be found"},
      {"no result line", CommandKind::kSmtp, "SMTP 220 ready\r\r\n", kStatus0, Outcome::kFailed, std::nullopt,
       "the probe ended without a result line"},
      {"the label without a number", CommandKind::kSmtp, std::string(kResultLabel) + "\r\r\n", kStatus0,
       Outcome::kFailed, std::nullopt, "the probe ended without a result line"},
      {"a result line before a stop",
       CommandKind::kSmtp,
       ProbeOutput("", 0, ""),
       {CommandEnd::How::kStopped, {}},
       Outcome::kPassed,
       0,
       "the test ran to its end"},
      {"a stopped probe",
       CommandKind::kTrtr,
       "TRTR ....",
       {CommandEnd::How::kStopped, {}},
       Outcome::kNotRun,
       std::nullopt,
       "stopped"},
      {"a program that cannot start",
       CommandKind::kRun,
       "",
       {CommandEnd::How::kNotStarted, {}},
       Outcome::kFailed,
       std::nullopt,
       "the program cannot be started"},
      {"ping answered", CommandKind::kPing,
       "PING 127.0.0.1 (127.0.0.1) 56(84) bytes of data.\n64 bytes from 127.0.0.1: icmp_seq=1 ttl=64 time=0.045 ms\n\n"
       "--- 127.0.0.1 ping statistics ---\n2 packets transmitted, 2 received, 0% packet loss, time 1021ms\n"
       "rtt min/avg/max/mdev = 0.041/0.043/0.045/0.002 ms\n",
       kStatus0, Outcome::kPassed, 0, "2 of 2 answered, 0% loss, round trip min/avg/max 0.041/0.043/0.045 ms"},
      {"ping unanswered",
       CommandKind::kPing,
       "--- 192.0.2.1 ping statistics ---\n4 packets transmitted, 0 received, 100% packet loss, time 3062ms\n\n",
       {CommandEnd::How::kEnded, 1},
       Outcome::kFailed,
       1,
       "0 of 4 answered, 100% loss"},
      {"ping of an unknown host",
       CommandKind::kPing,
       "ping: nohost.invalid: Name or service not known\n",
       {CommandEnd::How::kEnded, 2},
       Outcome::kFailed,
       2,
       "ended with status 2: ping: nohost.invalid: Name or service not known"},
      {"Windows ping", CommandKind::kPing,
       "Ping statistics for 127.0.0.1:\r\n    Packets: Sent = 4, Received = 3, Lost = 1 (25% loss),\r\n"
       "Approximate round trip times in milli-seconds:\r\n    Minimum = 0ms, Maximum = 2ms, Average = 1ms\r\n",
       kStatus0, Outcome::kPassed, 0, "3 of 4 answered, 25% loss, round trip min/avg/max 0/1/2 ms"},
      {"lookup answered", CommandKind::kDns,
       "Server:\t\t127.0.0.1\nAddress:\t127.0.0.1#53\n\nName:\tmail.qv3.test\nAddress: 192.0.2.25\n\n", kStatus0,
       Outcome::kPassed, 0, "address 192.0.2.25"},
      {"Windows lookup answered", CommandKind::kDns,
       "Server:  dns.example\r\nAddress:  10.0.0.1\r\n\r\nName:    www.example.com\r\nAddresses:  2606:2800::1\r\n"
       "\t  93.184.216.34\r\n",
       kStatus0, Outcome::kPassed, 0, "address 2606:2800::1"},
      {"lookup of an unknown name",
       CommandKind::kDns,
       "Server:\t\t127.0.0.1\nAddress:\t127.0.0.1#53\n\n** server can't find nohost.invalid: NXDOMAIN\n\n",
       {CommandEnd::How::kEnded, 1},
       Outcome::kFailed,
       1,
       "no address came back: ** server can't find nohost.invalid: NXDOMAIN"},
      {"lookup without an answer, status 0", CommandKind::kDns, "*** dns.example can't find x: Non-existent domain\r\n",
       kStatus0, Outcome::kFailed, 0, "no address came back: *** dns.example can't find x: Non-existent domain"},
      {"route trace", CommandKind::kTrcr,
       "traceroute to 127.0.0.1 (127.0.0.1), 30 hops max, 60 byte packets\n 1  localhost (127.0.0.1)  0.032 ms\n",
       kStatus0, Outcome::kPassed, 0, "1 hop"},
      {"route trace failed",
       CommandKind::kTrcr,
       "nohost.invalid: Name or service not known\n",
       {CommandEnd::How::kEnded, 2},
       Outcome::kFailed,
       2,
       "ended with status 2: nohost.invalid: Name or service not known"},
      {"RUN passed", CommandKind::kRun, "1: lo: <LOOPBACK,UP>\n", kStatus0, Outcome::kPassed, 0, "ended with status 0"},
      {"RUN failed, its last line quoted",
       CommandKind::kRun,
       "Error: \xE9t\xE9 unknown\n  \n",
       {CommandEnd::How::kEnded, 255},
       Outcome::kFailed,
       255,
       "ended with status 255: Error: ?t? unknown"},
      {"RUN ended by a signal",
       CommandKind::kRun,
       "",
       {CommandEnd::How::kEnded, {}},
       Outcome::kFailed,
       std::nullopt,
       "ended without an exit status (a signal)"},
  };
  for (const auto& c : cases) {
    const Verdict verdict = Judge(c.kind, c.output, c.end);
    EXPECT_EQ(verdict.outcome, c.outcome) << c.name;
    EXPECT_EQ(verdict.code, c.code) << c.name;
    EXPECT_EQ(verdict.reason, c.reason) << c.name;
    EXPECT_EQ(verdict.kind, c.kind) << c.name;
  }
}

// Both speed lines are present in each run, so the kind decides: TRTS reads the upload line, TRTR
// the receive line. The rate is the printed one, not worked out again: 10000000 / 1024 / 10 is
// 976.5625, which would not equal the expected 976.56.
TEST(VerdictMaker, TakesTheThroughputTestsSpeedFromItsOwnSpeedLine) {
  const std::string speeds =
      "Upload Speed.: 400.00 KB/sec (1024000 bytes in 2.500 sec.)\r\r\n"
      "Receive Speed.: 976.56 KB/sec (10000000 bytes in 10.000 sec.)\r\r\n";
  const Verdict upload = Judge(CommandKind::kTrts, ProbeOutput("TRTS ...", 0, speeds));
  // ASSERT rather than EXPECT, because the next lines dereference the optional.
  ASSERT_TRUE(upload.speed);
  EXPECT_DOUBLE_EQ(upload.speed->kilobytesPerSecond, 400.0);
  EXPECT_EQ(upload.speed->bytes, 1024000u);
  EXPECT_DOUBLE_EQ(upload.speed->seconds, 2.5);
  const Verdict download = Judge(CommandKind::kTrtr, ProbeOutput("TRTR ...", 0, speeds));
  ASSERT_TRUE(download.speed);
  EXPECT_DOUBLE_EQ(download.speed->kilobytesPerSecond, 976.56);
  EXPECT_EQ(download.speed->bytes, 10000000u);
  EXPECT_FALSE(Judge(CommandKind::kSmtp, ProbeOutput("", 0, speeds)).speed);
}

TEST(VerdictMaker, ReadsALongLineOfDotsWithoutKeepingIt) {
  VerdictMaker maker(CommandKind::kTrtr);
  const std::string dots(1 << 20, '.');
  // 16 chunks of 1 MiB make one line of 16 MiB with no line end in it. The CR CR LF at the start
  // of the ProbeOutput text then closes it, and the result line behind it must still be found.
  for (int i = 0; i < 16; ++i) maker.Feed(dots);
  maker.Feed(ProbeOutput("", 0, kNoSpeeds));
  const Verdict verdict = maker.Finish(kStatus0);
  EXPECT_EQ(verdict.outcome, Outcome::kPassed);
  EXPECT_EQ(verdict.code, 0);
}

TEST(VerdictMaker, TakesTheLastResultLineAndALastLineWithoutItsEnd) {
  // Two result lines, 90001 and then 0: the later one counts. The two checks below have no line
  // end at all, so the last line is complete only once Finish is called.
  EXPECT_EQ(Judge(CommandKind::kSmtp, ProbeOutput("", 90001, "") + kResultLabel + "0\r\r\n").code, 0);
  EXPECT_EQ(Judge(CommandKind::kSmtp, std::string(kResultLabel) + "90002").code, 90002);
  EXPECT_EQ(Judge(CommandKind::kRun, "no line end", {CommandEnd::How::kEnded, 3}).reason,
            "ended with status 3: no line end");
}

TEST(ClassifyCommand, TellsTheProbesTheToolsAndOtherPrograms) {
  // A probe needs the program's name, "-case", a known kind in capitals and at least one more
  // word; otherwise the line counts as RUN. A quoted path with a blank in it is one word, and its
  // last part is the name compared.
  const struct {
    const char* command;
    CommandKind kind;
  } cases[] = {
      {"qv3nd -case SMTP -user u -pass p -domain d -host h", CommandKind::kSmtp},
      {"\"/opt/qv3 nd/qv3nd\" -case TRTR -host h", CommandKind::kTrtr},
      {"qv3nd -case GETF -host h", CommandKind::kGetf},
      {"qv3nd -case HTTP", CommandKind::kRun},  // too few words: the wizard would start
      {"qv3nd -case DNS -host h", CommandKind::kRun},
      {"qv3nd -case smtp -host h", CommandKind::kRun},
      {"nslookup mail.example.com", CommandKind::kDns},
      {"ping -c 4 127.0.0.1", CommandKind::kPing},
      {"/usr/bin/ping 127.0.0.1", CommandKind::kPing},
      {"traceroute 127.0.0.1", CommandKind::kTrcr},
      {"ip address show", CommandKind::kRun},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassifyCommand(c.command), c.kind) << c.command;
}

#ifdef _WIN32
// Windows runs a tool by its name in any letter case, with or without ".exe", as the consent
// takes it.
TEST(ClassifyCommand, OnWindowsTheToolsCountInAnyLetterCase) {
  // The folder and ".exe" are left out of the comparison. The whole remaining name must match, so
  // ipconfig stays an ordinary program.
  const struct {
    const char* command;
    CommandKind kind;
  } cases[] = {
      {"PING 127.0.0.1", CommandKind::kPing},
      {"ping.exe 127.0.0.1", CommandKind::kPing},
      {"Tracert.EXE 127.0.0.1", CommandKind::kTrcr},
      {"C:\\Windows\\System32\\nslookup.exe mail.example.com", CommandKind::kDns},
      {"ipconfig /all", CommandKind::kRun},
  };
  for (const auto& c : cases) EXPECT_EQ(ClassifyCommand(c.command), c.kind) << c.command;
}
#endif

}  // namespace
