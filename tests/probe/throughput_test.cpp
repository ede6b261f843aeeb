// The upload and download throughput probes, against scripted servers and a real nginx.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/error_codes.h"
#include "probe/socket_probe.h"
#include "tests/support/nginx_server.h"
#include "tests/support/run_program.h"
#include "tests/support/scripted_server.h"
#include "wire/result_codes.h"

namespace {

// Runs the upload and download probes inside the test against scripted servers, then through the
// whole program against nginx. After a run the tests compare the result code, the bytes the server
// received, the byte counts and times for both directions, and the progress text. Aim() needs a
// started server for its port, and it also connects the probe's text to output. One probe serves
// all rounds of a loop, so output is cleared by hand between them, while the counts are expected
// to start afresh with each transfer.
constexpr int kBlock = SocketProbe::kReceiveCapacity;
const char kDownloadRequest[] = "GET /qv3nd/download HTTP/1.0\r\n\r\n";

struct ThroughputFixture : ::testing::Test {
  SocketProbe probe{true};
  std::string output;

  void Aim(int port, const char* url, int size) {
    // The text is appended at once, so the view need not outlive the call. The callback points
    // into the fixture, which owns the probe as well.
    probe.SetOutput([this](std::string_view text) { output += text; });
    SetTextField(probe.options.host, "127.0.0.1");
    probe.options.port = port;
    SetTextField(probe.options.url, url);
    probe.options.size = size;
  }
};

std::string PostHead(int size) {
  return "POST /cgi-bin/qv3nd/upload HTTP/1.0\r\nContent-Type: text/html;\r\nContent-Length: " + std::to_string(size) +
         "\r\n\r\n";
}

std::string Dots(int count) { return std::string(static_cast<size_t>(count), '.'); }

std::string UploadProgress(const std::string& dots) {
  return "TRTS> sending~\r\nTRTS> " + dots + "\r\nTRTS> done!\r\n";
}

TEST_F(ThroughputFixture, UploadPostsTheHeadAndExactlySizeBytesOfF) {
  // A dot stands for three blocks: 101 blocks give 33 dots, two blocks none. After 60 dots a new
  // row begins with its own "TRTS> ", so 200 blocks give 66 dots as 60 and 6.
  const struct {
    int size;
    bool verbose;
    std::string progress;
  } cases[] = {
      {1024000, true, UploadProgress(Dots(33))},  // 101 blocks: 100 of 10239 bytes and one of 100
      {1024000, false, ""},
      {2 * kBlock, true, UploadProgress("")},           // two full blocks, no dot yet
      {2 * kBlock + 1, true, UploadProgress(Dots(1))},  // the third block brings the first dot
      {200 * kBlock, true, UploadProgress(Dots(60) + "\r\nTRTS> " + Dots(6))},
      {0, true, UploadProgress("")},
      {-5, true, UploadProgress("")},
  };
  for (const auto& c : cases) {
    output.clear();
    probe.verbose = c.verbose;
    // This server reads until the probe closes and sends no reply, so the upload has to succeed
    // without an answer.
    ScriptedServer server({ReadUntil("")});
    Aim(server.port(), "/cgi-bin/qv3nd/upload", c.size);
    EXPECT_EQ(probe.TestUpload(), kResultOk) << c.size;
    // A size of 0 or below means a head with no body behind it.
    const uint32_t body = static_cast<uint32_t>(std::max(c.size, 0));
    EXPECT_EQ(server.Received(), PostHead(c.size) + std::string(body, 'f')) << c.size;
    EXPECT_EQ(output, c.progress) << c.size;
    EXPECT_EQ(probe.bytesSent, body) << "the head is not counted";
    // Holds for an empty body too, which keeps the time usable as a divisor.
    EXPECT_GE(probe.sendMicros, 1u);
    EXPECT_EQ(probe.bytesReceived, 0u);
    EXPECT_EQ(probe.receiveMicros, 0u);
  }
}

TEST_F(ThroughputFixture, AnUploadCutOffByTheServerKeepsThePartialCount) {
  const int size = 64 * 1024 * 1024;  // more than the socket buffers hold
  // A plain close has to give the same result as a reset, because TCP answers data for a closed
  // receiver with a reset.
  for (const ServerStep& end : {Close(), Reset()}) {
    output.clear();
    ScriptedServer server({ReadUntil("\r\n\r\n"), ReadBytes(50000), end});
    Aim(server.port(), "/cgi-bin/qv3nd/upload", size);
    EXPECT_EQ(probe.TestUpload(), platform::kWsaConnectionReset);
    // What the server's system took: the 50000 bytes it read and what waited unread.
    EXPECT_GE(probe.bytesSent, 50000u);
    EXPECT_LT(probe.bytesSent, static_cast<uint32_t>(size));
    EXPECT_GE(probe.sendMicros, 1u);
    // The progress row is closed with its last line even when the upload fails.
    EXPECT_TRUE(output.ends_with("\r\nTRTS> done!\r\n")) << output;
  }
}

TEST_F(ThroughputFixture, AnUploadAnsweredBeforeItsBodyArrivesWhole) {
  // More than the socket buffers hold, so that much is still queued when the last send
  // returns; the server's early reply must not turn the close into a reset that drops it.
  const int size = 16 * 1024 * 1024;
  // The reply goes out after the head, while the body is still on its way. The last step then
  // collects the rest until the probe closes.
  ScriptedServer server({ReadUntil("\r\n\r\n"), Send("HTTP/1.0 200 OK\r\n\r\nstored\n"), ReadUntil("")});
  Aim(server.port(), "/cgi-bin/qv3nd/upload", size);
  EXPECT_EQ(probe.TestUpload(), kResultOk);
  // Head and body together, so a single lost byte at the end fails the test.
  EXPECT_EQ(server.Received().size(), PostHead(size).size() + size);
  EXPECT_EQ(probe.bytesSent, static_cast<uint32_t>(size));
}

TEST_F(ThroughputFixture, AnUploadToAReceiverThatStopsReadingEndsAtTheLimitWithWhatArrived) {
  constexpr uint32_t kLimitMillis = 1500;
  const int size = 64 * 1024 * 1024;
  // The receiver stops after 100000 bytes and reads on only after the probe has given up.
  ScriptedServer server({ReadUntil("\r\n\r\n"), ReadBytes(100000), Pause(kLimitMillis + 2500), ReadUntil("")});
  Aim(server.port(), "/cgi-bin/qv3nd/upload", size);
  probe.SetTimeouts(10000, kLimitMillis);
  const uint32_t start = platform::TickCount();
  EXPECT_EQ(probe.TestUpload(), platform::kWsaTimedOut);
  // Unsigned subtraction stays right even if the tick counter wraps between the two readings.
  const uint32_t spent = platform::TickCount() - start;
  EXPECT_GE(spent, kLimitMillis);
  EXPECT_LT(spent, kLimitMillis + 1000);
  // The count is what arrived, not what was queued: reading on, the receiver finds exactly
  // that many body bytes before the reset that ended the upload.
  EXPECT_EQ(server.Received().size() - PostHead(size).size(), probe.bytesSent);
  EXPECT_GE(probe.bytesSent, 100000u);
  EXPECT_LT(probe.bytesSent, static_cast<uint32_t>(size));
  EXPECT_TRUE(output.ends_with("\r\nTRTS> done!\r\n")) << output;
}

// Some body bytes come in the same send as the head. They are not counted, so the expected counts
// below cover the later sends alone.
const char kOkHead[] = "HTTP/1.1 200 OK\r\nDate: Fri, 18 Dec 2026\r\nServer: x\r\n\r\nfirst body bytes";
// Of the reply's head the status line is shown, and the Date and Server lines are dropped.
const char kShownOkHead[] = "TRTR> GET /qv3nd/download HTTP/1.0\r\n\r\nTRTR< HTTP/1.1 200 OK\r\n\r\n";

TEST_F(ThroughputFixture, DownloadCountsOnlyTheBytesAfterTheHeadUpToSize) {
  // The gap before the later bytes keeps them from arriving together with the head, where they
  // would go uncounted. Of 40000 bytes 25000 are counted when that is the size. A server that
  // closes after 30000 of 512000 is still a success, while a reset is an error that keeps its
  // 30000.
  const struct {
    const char* what;
    int size;
    std::vector<ServerStep> rest;  // after the head
    int result;
    uint32_t bytes;
  } cases[] = {
      {"more than size", 25000, {Send(std::string(40000, 'x'), kChunkGapMillis)}, kResultOk, 25000},
      {"shorter than size", 512000, {Send(std::string(30000, 'x'), kChunkGapMillis)}, kResultOk, 30000},
      {"reset midway",
       512000,
       {Send(std::string(30000, 'x'), kChunkGapMillis), Pause(kChunkGapMillis), Reset()},
       platform::kWsaConnectionReset,
       30000},
      {"size 0", 0, {Send("unread", kChunkGapMillis)}, kResultOk, 0},
      {"size below 0", -1, {Send("unread", kChunkGapMillis)}, kResultOk, 0},
  };
  for (const auto& c : cases) {
    output.clear();
    std::vector<ServerStep> steps = {ReadUntil("\r\n\r\n"), Send(kOkHead)};
    steps.insert(steps.end(), c.rest.begin(), c.rest.end());
    ScriptedServer server(steps);
    Aim(server.port(), "/qv3nd/download", c.size);
    EXPECT_EQ(probe.TestDownload(), c.result) << c.what;
    EXPECT_EQ(server.Received(), kDownloadRequest) << c.what;
    EXPECT_EQ(probe.bytesReceived, c.bytes) << c.what;
    EXPECT_GE(probe.receiveMicros, 1u) << c.what;
    // The request's own bytes are not left in the counts once the transfer has begun.
    EXPECT_EQ(probe.bytesSent, 0u) << c.what;
    EXPECT_EQ(probe.sendMicros, 0u) << c.what;
    // The head, then the progress row: dots (every 30 receives) only between its ends.
    const std::string begin = std::string(kShownOkHead) + "TRTR> receiving~\r\nTRTR> ";
    const std::string end = "\r\nTRTR> done!\r\n";
    // Fatal, because the length computed for the substring below would wrap round on a shorter
    // output.
    ASSERT_TRUE(output.starts_with(begin) && output.ends_with(end)) << c.what << ": " << output;
    // The number of dots is left open, since it depends on how TCP divides the data among the
    // receives.
    EXPECT_EQ(output.substr(begin.size(), output.size() - begin.size() - end.size()).find_first_not_of('.'),
              std::string::npos)
        << c.what;
  }
}

TEST_F(ThroughputFixture, DownloadWithoutProgressWritesOnlyTheHead) {
  probe.verbose = false;
  ScriptedServer server({ReadUntil("\r\n\r\n"), Send(kOkHead), Send(std::string(400000, 'x'), kChunkGapMillis)});
  Aim(server.port(), "/qv3nd/download", 400000);
  EXPECT_EQ(probe.TestDownload(), kResultOk);
  // Turning progress off leaves the request and status line in place and drops just the
  // "receiving" rows.
  EXPECT_EQ(output, kShownOkHead);
  EXPECT_EQ(probe.bytesReceived, 400000u);
}

TEST_F(ThroughputFixture, ADownloadRefusedByItsStatusLeavesTheHeadExchangeCounts) {
  const std::string reply = "HTTP/1.1 404 Not Found\r\nDate: x\r\n\r\nnot here";
  ScriptedServer server({ReadUntil("\r\n\r\n"), Send(reply)});
  Aim(server.port(), "/qv3nd/download", 512000);
  EXPECT_EQ(probe.TestDownload(), kStatusNot200);
  EXPECT_EQ(output, "TRTR> GET /qv3nd/download HTTP/1.0\r\n\r\nTRTR< HTTP/1.1 404 Not Found\r\n\r\n");
  // sizeof counts the terminating zero of the array, hence the 1 taken off.
  EXPECT_EQ(probe.bytesSent, sizeof kDownloadRequest - 1);
  // The whole reply counts here, head and the body bytes that came with it, since no transfer has
  // replaced the figures of the head exchange.
  EXPECT_EQ(probe.bytesReceived, reply.size());
}

TEST_F(ThroughputFixture, ADownloadWithoutAStatusLineIsNoGreeting) {
  ScriptedServer server({ReadUntil("\r\n\r\n"), Send("SSH-2.0-OpenSSH\r\n")});
  Aim(server.port(), "/qv3nd/download", 512000);
  EXPECT_EQ(probe.TestDownload(), kNoGreeting);
  // The server has read the request by now, yet it is not shown: its echo waits until the reply
  // has proved to have a status line.
  EXPECT_EQ(output, "");
}

// The throughput paths of a real nginx: a download larger than any size the tests ask for,
// and an upload location that takes a POST body of any length and answers 200.
class NginxThroughput : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp() keeps the test body from running without a server.
    ASSERT_TRUE(nginx.started()) << nginx.errorLog();
    std::filesystem::create_directories(nginx.root() + "/qv3nd");
    // 600000 bytes exceed the 512000 the program asks for by default, so a probe that ignored its
    // size would be noticed.
    WriteFileBytes(nginx.root() + "/qv3nd/download", std::string(600000, 'd'));
  }
  NginxServer nginx{"    location = /cgi-bin/qv3nd/upload { client_max_body_size 0; return 200 \"stored\\n\"; }\n"};

  ProgramRun Run(const char* caseName, const std::vector<std::string>& more = {}) {
    std::vector<std::string> words = {"-case", caseName, "-host", "127.0.0.1", "-port", std::to_string(nginx.port())};
    words.insert(words.end(), more.begin(), more.end());
    return RunQv3nd(words);
  }
};

TEST_F(NginxThroughput, TheProgramDownloadsExactlySizeBytes) {
  const ProgramRun run = Run("TRTR");
  EXPECT_EQ(run.output.rfind("TRTR> GET /qv3nd/download HTTP/1.0\r\r\n\r\r\nTRTR< HTTP/1.1 200 OK\r\r\n", 0), 0u)
      << run.output;
  EXPECT_NE(run.output.find("\r\r\nTRTR> receiving~\r\r\nTRTR> "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(std::string("\r\r\nTRTR> done!\r\r\n\r\r\n") + kResultLabel + "0\r\r\n" +
                            "Upload Speed.: 0.00 KB/sec (0 bytes in 0.000 sec.)\r\r\nReceive Speed.: "),
            std::string::npos)
      << run.output;
  // No -size was given, so this is the default size, cut out of the larger page.
  EXPECT_NE(run.output.find("KB/sec (512000 bytes in "), std::string::npos) << run.output;
}

TEST_F(NginxThroughput, ASizeBeyondTheIntegerRangeReadsUntilTheServerCloses) {
  const ProgramRun run = Run("TRTR", {"-size", "99999999999999999999999"});
  EXPECT_NE(run.output.find(std::string("TRTR> done!\r\r\n\r\r\n") + kResultLabel + "0\r\r\n"), std::string::npos)
      << run.output;
  // All of the page but what came with the head, which is not counted.
  const size_t counted = run.output.find(" bytes in ", run.output.find("Receive Speed.: "));
  ASSERT_NE(counted, std::string::npos) << run.output;
  // The number lies between the last "(" before that point and the blank: "(598000 bytes in "
  // would yield 598000.
  const size_t number = run.output.rfind('(', counted) + 1;
  const int bytes = std::stoi(run.output.substr(number, counted - number));
  // The head's receive can hold at most one block, so less than a block of the page can be
  // missing. The whole page is counted if the head came alone.
  EXPECT_GT(bytes, 600000 - kBlock) << run.output;
  EXPECT_LE(bytes, 600000) << run.output;
}

TEST_F(NginxThroughput, TheProgramPostsSizeBytes) {
  const ProgramRun run = Run("TRTS", {"-size", "1024000"});
  // The output has to start with the progress text, as an upload does not show its request.
  EXPECT_EQ(run.output.rfind("TRTS> sending~\r\r\nTRTS> " + Dots(33) + "\r\r\nTRTS> done!\r\r\n\r\r\n" + kResultLabel +
                                 "0\r\r\nUpload Speed.: ",
                             0),
            0u)
      << run.output;
  EXPECT_NE(run.output.find("KB/sec (1024000 bytes in "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Receive Speed.: 0.00 KB/sec (0 bytes in 0.000 sec.)\r\r\n"), std::string::npos);
}

}  // namespace
