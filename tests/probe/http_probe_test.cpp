// The HTTP probe and the file fetch, against scripted replies and a real nginx.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/error_codes.h"
#include "probe/socket_probe.h"
#include "tests/support/nginx_server.h"
#include "tests/support/run_program.h"
#include "tests/support/scripted_server.h"
#include "tests/support/temp_dir.h"
#include "wire/result_codes.h"
#include "wire/script_limits.h"

namespace {

struct HttpFixture : ::testing::Test {
  SocketProbe probe{true};
  std::string output;
  TempDir dir;

  void Aim(int port, const std::string& url = "/") {
    probe.SetOutput([this](std::string_view text) { output += text; });
    SetTextField(probe.options.host, "127.0.0.1");
    probe.options.port = port;
    SetTextField(probe.options.url, url);
    SetTextField(probe.options.path, dir / "script.conf");
  }
};

const char kRequest[] = "GET / HTTP/1.0\r\n\r\n";

TEST_F(HttpFixture, ShowsTheHeadUpToTheDateHeaderAndDrainsThePage) {
  const std::string head = "HTTP/1.1 200 OK\r\nDate: Fri, 18 Dec 2026\r\nServer: x\r\n\r\n<html>";
  const std::string rest = "more page";
  ScriptedServer server({ReadUntil("\r\n\r\n"), Send(head), Send(rest, kChunkGapMillis)});
  Aim(server.port());
  EXPECT_EQ(probe.TestHttp(), kResultOk);
  EXPECT_EQ(server.Received(), kRequest);
  EXPECT_EQ(output, "HTTP> GET / HTTP/1.0\r\n\r\nHTTP< HTTP/1.1 200 OK\r\n\r\n");
  EXPECT_EQ(probe.bytesReceived, head.size() + rest.size());
  EXPECT_EQ(probe.bytesSent, 18u);
}

TEST_F(HttpFixture, WithoutADateHeaderNothingOfTheDialogueIsShown) {
  ScriptedServer server({ReadUntil("\r\n\r\n"), Send("HTTP/1.0 200 OK\r\nServer: x\r\n\r\nbody")});
  Aim(server.port());
  EXPECT_EQ(probe.TestHttp(), kResultOk);
  EXPECT_EQ(output, "");
}

TEST_F(HttpFixture, AStatusOtherThan200OkIsRefusedAfterTheHeadIsShown) {
  ScriptedServer server({ReadUntil("\r\n\r\n"), Send("HTTP/1.1 404 Not Found\r\nDate: x\r\n\r\n")});
  Aim(server.port());
  EXPECT_EQ(probe.TestHttp(), kStatusNot200);
  EXPECT_EQ(output, "HTTP> GET / HTTP/1.0\r\n\r\nHTTP< HTTP/1.1 404 Not Found\r\n\r\n");
}

TEST_F(HttpFixture, AReplyWithoutAStatusLineIsNoGreeting) {
  ScriptedServer server({ReadUntil("\r\n\r\n"), Send("SSH-2.0-OpenSSH\r\n")});
  Aim(server.port());
  EXPECT_EQ(probe.TestHttp(), kNoGreeting);
  EXPECT_EQ(output, "");
}

TEST_F(HttpFixture, FetchKeepsTheFirstBodyBytesAndSavesWithCrLfLineEnds) {
  const std::string head = "HTTP/1.0 200 OK\r\nServer: x\r\n\r\nline1\nline2\r\n";
  const std::string rest = "a\rb\nlast";
  ScriptedServer server({ReadUntil("\r\n\r\n"), Send(head), Send(rest, kChunkGapMillis)});
  Aim(server.port(), "/qv3nd/qv3diag_net.conf");
  EXPECT_EQ(probe.FetchFile(), kResultOk);
  EXPECT_EQ(server.Received(), "GET /qv3nd/qv3diag_net.conf HTTP/1.0\r\n\r\n");
  EXPECT_EQ(ReadFileBytes(dir / "script.conf"), "line1\r\nline2\r\na\rb\r\nlast");
  EXPECT_EQ(output, "");
  EXPECT_EQ(probe.bytesReceived, head.size() + rest.size());
}

TEST_F(HttpFixture, FetchLeavesTheFileAloneWhenNothingUsableArrives) {
  const std::vector<std::string> replies = {
      "HTTP/1.0 404 Not Found\r\n\r\nnot here",
      "HTTP/1.0 200 OK\r\nServer: x\r\n",  // the head does not end in the first chunk
      "HTTP/1.0 200 OK\r\n\r\nbody",       // the empty line is taken with the status line's end
      "garbage\r\n",
  };
  for (const std::string& reply : replies) {
    WriteFileBytes(dir / "script.conf", "old");
    ScriptedServer server({ReadUntil("\r\n\r\n"), Send(reply), Send("\r\nlate body", kChunkGapMillis)});
    Aim(server.port());
    EXPECT_EQ(probe.FetchFile(), kResultOk) << reply;
    EXPECT_EQ(ReadFileBytes(dir / "script.conf"), "old") << reply;
  }
}

TEST_F(HttpFixture, FetchReportsAFailedReceiveAndKeepsTheOldFile) {
  WriteFileBytes(dir / "script.conf", "old");
  ScriptedServer server(
      {ReadUntil("\r\n\r\n"), Send("HTTP/1.0 200 OK\r\nServer: x\r\n\r\npart"), Pause(kChunkGapMillis), Reset()});
  Aim(server.port());
  EXPECT_EQ(probe.FetchFile(), platform::kWsaConnectionReset);
  EXPECT_EQ(ReadFileBytes(dir / "script.conf"), "old");
}

// A fetched file is a script, of at most 1 MiB as it is saved: the server cannot make the
// probe hold more.
TEST_F(HttpFixture, FetchTakesAtMost1MiBAndSavesNothingOfALargerBody) {
  const struct {
    const char* name;
    std::string body;
    int result;
  } cases[] = {
      {"exactly 1 MiB", std::string(kMaxScriptBytes, 'x'), kResultOk},
      {"one byte more", std::string(kMaxScriptBytes + 1, 'x'), platform::kErrorFileTooLarge},
      {"1 MiB once its line ends are CR LF", std::string(kMaxScriptBytes / 2 + 1, '\n'), platform::kErrorFileTooLarge},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(dir / "script.conf", "old");
    ScriptedServer server({ReadUntil("\r\n\r\n"), Send("HTTP/1.0 200 OK\r\n\r\n\r\n"), Send(c.body, kChunkGapMillis)});
    Aim(server.port());
    EXPECT_EQ(probe.FetchFile(), c.result);
    EXPECT_EQ(ReadFileBytes(dir / "script.conf").size(), c.result == kResultOk ? c.body.size() : 3u);
    EXPECT_LE(probe.bytesReceived, kMaxScriptBytes + 2 * SocketProbe::kBufferSize);
  }
}

TEST_F(HttpFixture, FetchGivesTheSystemErrorOfAFileThatCannotBeCreated) {
  for (int i = 0; i < 2; ++i) {
    ScriptedServer server({ReadUntil("\r\n\r\n"), Send("HTTP/1.0 200 OK\r\nServer: x\r\n\r\nbody")});
    Aim(server.port());
    if (i == 0) {
      SetTextField(probe.options.path, dir / "missing/script.conf");
      EXPECT_EQ(probe.FetchFile(), platform::kErrorPathNotFound);
    } else {
      std::filesystem::create_directory(dir / "folder");
      SetTextField(probe.options.path, dir / "folder");
      EXPECT_EQ(probe.FetchFile(), platform::kErrorAccessDenied);
    }
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file left";
}

class NginxHttp : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(nginx.started()) << nginx.errorLog();
    WriteFileBytes(nginx.root() + "/index.html", std::string(50000, 'x'));
    std::filesystem::create_directories(nginx.root() + "/qv3nd");
    WriteFileBytes(nginx.root() + "/qv3nd/qv3diag_net.conf", "$host=a\nDNS $host\n");
  }
  NginxServer nginx;
  TempDir dir;
};

TEST_F(NginxHttp, TheProgramFetchesAPageAndPrintsTheHeadTheResultAndTheSpeeds) {
  const ProgramRun run = RunQv3nd({"-case", "HTTP", "-host", "127.0.0.1", "-port", std::to_string(nginx.port())});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.output.rfind("HTTP> GET / HTTP/1.0\r\r\n\r\r\nHTTP< HTTP/1.1 200 OK\r\r\nServer: nginx", 0), 0u)
      << run.output;
  EXPECT_NE(run.output.find(std::string("\r\r\n") + kResultLabel + "0\r\r\nUpload Speed.: "), std::string::npos);
  EXPECT_NE(run.output.find("KB/sec (18 bytes in "), std::string::npos);
  EXPECT_NE(run.output.find("\r\r\nReceive Speed.: "), std::string::npos);
}

TEST_F(NginxHttp, TheProgramSavesAFetchedScriptAtTheGivenPath) {
  const std::string target = dir / "qv3diag.conf";
  const ProgramRun run =
      RunQv3nd({"-case", "GETF", "-host", "127.0.0.1", "-port", std::to_string(nginx.port()), "-path", target});
  EXPECT_NE(run.output.find(std::string(kResultLabel) + "0\r"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("GETF>"), std::string::npos);
  EXPECT_EQ(ReadFileBytes(target), "$host=a\r\nDNS $host\r\n");
}

// A server with an endless supply, here 100 MB: the probe stops after 1 MiB, and its memory
// with it.
TEST_F(NginxHttp, AFetchOf100MegabytesEndsAfter1MiBWithTheFileUntouched) {
  {
    std::ofstream big(nginx.root() + "/qv3nd/big.conf", std::ios::binary);
    big.seekp(100 * 1000 * 1000 - 1);
    big.put('\n');
  }
  const std::string target = dir / "qv3diag.conf";
  WriteFileBytes(target, "old");
  SocketProbe probe(true);
  probe.SetOutput([](std::string_view) {});
  SetTextField(probe.options.host, "127.0.0.1");
  probe.options.port = nginx.port();
  SetTextField(probe.options.url, "/qv3nd/big.conf");
  SetTextField(probe.options.path, target);
  EXPECT_EQ(probe.FetchFile(), platform::kErrorFileTooLarge);
  EXPECT_LE(probe.bytesReceived, kMaxScriptBytes + 2 * SocketProbe::kBufferSize);
  EXPECT_EQ(ReadFileBytes(target), "old");
}

TEST_F(NginxHttp, AMissingPageIsRefused) {
  SocketProbe probe(true);
  probe.SetOutput([](std::string_view) {});
  SetTextField(probe.options.host, "127.0.0.1");
  probe.options.port = nginx.port();
  SetTextField(probe.options.url, "/missing.html");
  EXPECT_EQ(probe.TestHttp(), kStatusNot200);
}

}  // namespace
