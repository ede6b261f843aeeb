// The shared exchange step: echo masking, reply-line matching, capture, the counters, and
// the time-out that ends a dialogue with a silent server.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/error_codes.h"
#include "probe/exchange_text.h"
#include "wire/result_codes.h"
#include "probe/socket_probe.h"
#include "tests/support/scripted_server.h"

namespace {

TEST(MaskEcho, CutsAfterTheFirstKeyword) {
  const struct {
    const char* sent;
    const char* echoed;
  } cases[] = {
      {"pass secret\r\n", "pass ****\r\n"},
      {"pass  two blanks\r\n", "pass ****\r\n"},
      {"1 LOGIN user secret\r\n", "1 LOGIN ****\r\n"},
      {"HELO host\r\n", "HELO host\r\n"},
      {"Pass secret\r\n", "Pass secret\r\n"},
      {"body\r\nuser pass word\r\n.\r\n", "body\r\nuser pass ****\r\n"},
      {"1 LOGIN alice Qx7 pass Vw9\r\n", "1 LOGIN ****\r\n"},
      {"1 LOGIN pass word\r\n", "1 LOGIN ****\r\n"},
      {"pass x1 LOGIN y\r\n", "pass ****\r\n"},
      {"body 1 LOGIN x\r\nuser pass word\r\n.\r\n", "body 1 LOGIN ****\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskEcho(c.sent), c.echoed) << c.sent;
}

TEST(MatchReplyLine, ComparesEachLineStartIgnoringCase) {
  const struct {
    const char* chunk;
    const char* prefix;
    bool matched;
    const char* bufferAfter;  // the buffer read as zero-terminated text
  } cases[] = {
      {"1 ok LOGIN done\r\n", "1 OK ", true, "1 ok LOGIN done"},
      {"* 1 OK nothing\r\n", "1 OK ", false, "* 1 OK nothing"},
      {"220-first\r\n220 second\r\n", "220 ", true, "220-first"},
      {"\r\n\r\n250 fine\r\n", "250 ", true, "\r\n\r\n250 fine"},
      {"220", "220 ", false, "220"},
      {"", "220 ", false, ""},
      {"HTTP/1.1 200 OK\r\nDate: x\r\n\r\nbody", "http/", true, "HTTP/1.1 200 OK"},
      {"x\r\ny\rz\n", "z", false, "x"},  // after the first line only LF ends a line
  };
  for (const auto& c : cases) {
    char buffer[128] = {};
    std::strcpy(buffer, c.chunk);
    EXPECT_EQ(MatchReplyLine(buffer, c.prefix), c.matched) << c.chunk;
    EXPECT_STREQ(buffer, c.bufferAfter) << c.chunk;
  }
}

TEST(MatchStatusLine, TakesTheStatusAloneOrFollowedByABlank) {
  const struct {
    const char* chunk;
    bool matched;
  } cases[] = {
      {"+OK\r\n", true},
      {"+OK", true},
      {"+OK ready\r\n", true},
      {"+ok fine\r\n", true},
      {"* note\r\n+OK\r\n", true},  // a later line keeps its CR
      {"+OK\n", true},
      {"+OKAY\r\n", false},
      {"-ERR no\r\n", false},
      {" +OK\r\n", false},
      {"", false},
  };
  for (const auto& c : cases) {
    char buffer[64] = {};
    std::strcpy(buffer, c.chunk);
    EXPECT_EQ(MatchStatusLine(buffer, "+OK"), c.matched) << c.chunk;
  }
}

struct ProbeFixture : ::testing::Test {
  SocketProbe probe{true};
  std::string output;
  char buffer[SocketProbe::kBufferSize];

  void Connect(const ScriptedServer& server) {
    probe.SetOutput([this](std::string_view text) { output += text; });
    probe.kind = kSmtp;
    probe.Prepare();
    ASSERT_TRUE(probe.ConnectTo("127.0.0.1", server.port()));
    ASSERT_EQ(platform::LastError(), 0);
  }
};

TEST_F(ProbeFixture, EchoesBothDirectionsWithOnePrefixPerChunk) {
  ScriptedServer server({ReadUntil("\r\n"), Send("250-one\r\n250 two\r\n")});
  Connect(server);
  EXPECT_TRUE(
      probe.Exchange("pass secret\r\n", buffer, SocketProbe::kReceiveCapacity, "250 ", false, Echo::kOn, false));
  EXPECT_EQ(output, "SMTP> pass ****\r\nSMTP< 250-one\r\n250 two\r\n");
  EXPECT_EQ(server.Received(), "pass secret\r\n");
  EXPECT_EQ(probe.bytesSent, 13u);
  EXPECT_EQ(probe.bytesReceived, 18u);
  EXPECT_GE(probe.sendMicros, 1u);
  EXPECT_GE(probe.receiveMicros, 1u);
  EXPECT_TRUE(probe.transcript.empty());
}

TEST_F(ProbeFixture, CaptureKeepsTheOutputQuietAndHiddenEchoShowsOnlyTheMask) {
  ScriptedServer server({ReadUntil("\r\n"), Send("235 ok\r\n")});
  Connect(server);
  EXPECT_TRUE(
      probe.Exchange("c2VjcmV0\r\n", buffer, SocketProbe::kReceiveCapacity, "235 ", false, Echo::kHidden, true));
  EXPECT_EQ(output, "");
  EXPECT_EQ(probe.transcript, "SMTP> ****\r\nSMTP< 235 ok\r\n");
}

TEST_F(ProbeFixture, WithoutRepeatAReplyMustArriveInOneChunk) {
  ScriptedServer server({Send("220-first\r\n"), Send("220 second\r\n", kChunkGapMillis)});
  Connect(server);
  EXPECT_FALSE(probe.Exchange(nullptr, buffer, SocketProbe::kReceiveCapacity, "220 ", false, Echo::kOn, false));
  EXPECT_EQ(output, "SMTP< 220-first\r\n");
}

TEST_F(ProbeFixture, RepeatReceivesUntilALineMatches) {
  ScriptedServer server({Send("* untagged\r\n"), Send("1 OK done\r\n", kChunkGapMillis), Pause(500)});
  Connect(server);
  EXPECT_TRUE(probe.Exchange(nullptr, buffer, SocketProbe::kReceiveCapacity, "1 OK ", true, Echo::kOn, false));
  EXPECT_EQ(output, "SMTP< * untagged\r\nSMTP< 1 OK done\r\n");
}

TEST_F(ProbeFixture, APeerThatClosesAtOnceEndsTheCyclesWithNothingCounted) {
  ScriptedServer server({Close()});
  Connect(server);
  EXPECT_FALSE(probe.Exchange(nullptr, buffer, SocketProbe::kReceiveCapacity, "220 ", true, Echo::kOn, false));
  EXPECT_EQ(probe.bytesReceived, 0u);
  EXPECT_EQ(probe.lastError, 0);
  EXPECT_EQ(output, "");
}

TEST_F(ProbeFixture, AReceiveThatTimesOutEndsTheExchangeWithTheTimeOutError) {
  ScriptedServer server({Pause(1500)});
  Connect(server);
  probe.SetTimeouts(1000, 300);
  EXPECT_FALSE(probe.Exchange(nullptr, buffer, SocketProbe::kReceiveCapacity, "220 ", true, Echo::kOn, false));
  EXPECT_EQ(probe.lastError, platform::kWsaTimedOut);
}

TEST_F(ProbeFixture, AResetConnectionGivesTheResetError) {
  ScriptedServer server({Pause(100), Reset()});  // reset after the connection is made
  Connect(server);
  server.Received();
  EXPECT_FALSE(probe.Exchange(nullptr, buffer, SocketProbe::kReceiveCapacity, "220 ", true, Echo::kOn, false));
  EXPECT_EQ(probe.lastError, platform::kWsaConnectionReset);
}

// A server that takes the connection and then says nothing: the dialogue gives up with the
// time-out, where a server that hangs up instead refused the step and gets its code.
TEST(SilentServer, EndsEveryDialogueWithTheTimeOutNotTheStepsCode) {
  using ProbeRun = int (SocketProbe::*)(const ProbeOptions*);
  const struct {
    const char* name;
    ProbeRun test;
    std::vector<ServerStep> before;  // what the server does before it falls silent or hangs up
    int hungUp;
  } cases[] = {
      {"SMTP greeting", &SocketProbe::TestSmtp, {}, kNoGreeting},
      {"SMTP HELO", &SocketProbe::TestSmtp, {Send("220 mail.example\r\n"), ReadUntil("\r\n")}, kHeloRefused},
      {"POP3 greeting", &SocketProbe::TestPop3, {}, kNoGreeting},
      {"IMAP greeting", &SocketProbe::TestImap, {}, kNoGreeting},
      {"HTTP head", &SocketProbe::TestHttp, {ReadUntil("\r\n\r\n")}, kNoGreeting},
      {"TRTR head", &SocketProbe::TestDownload, {ReadUntil("\r\n\r\n")}, kNoGreeting},
  };
  for (const auto& c : cases) {
    for (const bool silent : {true, false}) {
      std::vector<ServerStep> steps = c.before;
      steps.push_back(silent ? ReadUntil("") : Close());
      ScriptedServer server(steps);
      SocketProbe probe(true);
      probe.SetOutput([](std::string_view) {});
      probe.SetTimeouts(1000, 300);
      SetTextField(probe.options.host, "127.0.0.1");
      probe.options.port = server.port();
      SetTextField(probe.options.url, "/");
      EXPECT_EQ((probe.*c.test)(nullptr), silent ? platform::kWsaTimedOut : c.hungUp) << c.name << silent;
    }
  }
}

TEST(OpenedProbe, AConnectionFailureIsTheProbeResult) {
  platform::TcpListener unused;
  ASSERT_TRUE(unused.Listen(0));
  const int port = unused.port();
  unused.Close();
  SocketProbe probe(true);
  SetTextField(probe.options.host, "127.0.0.1");
  probe.options.port = port;
  OpenedProbe opened(probe, kHttp, probe.options);
  EXPECT_EQ(opened.error(), platform::kWsaConnectionRefused);
  EXPECT_EQ(probe.kind, kHttp);
}

}  // namespace
