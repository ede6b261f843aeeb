// The remote script fetch: the child command line of each address form, and fetches from a
// real nginx through the program's own GETF, whose script then needs the user's consent.
#include "runner/remote_script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/process.h"
#include "runner/command_consent.h"
#include "runner/run_preparation.h"
#include "script/script_origin.h"
#include "script/zentrik_app.h"
#include "tests/support/environment.h"
#include "tests/support/nginx_server.h"
#include "tests/support/run_program.h"
#include "tests/support/scripted_server.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(FetchCommandLine, TakesHostPortAndPathFromTheAddress) {
  const std::string tooLong = "http://host/" + std::string(500, 'p');
  const struct {
    std::string address;
    std::string line;
  } cases[] = {
      {"http://host:8080/dir/qv3diag.conf", "qv3nd -case GETF -host host -port 8080 -url /dir/qv3diag.conf"},
      {"http://host/qv3nd/qv3diag_net.conf", "qv3nd -case GETF -host host -port 80 -url /qv3nd/qv3diag_net.conf"},
      {"http://host/", "qv3nd -case GETF -host host -port 80 -url /"},
      {"http://host", ""},
      {"http://host:8080", ""},
      {"HTTP://host/qv3diag.conf", "qv3nd -case GETF -host host -port 80 -url /qv3diag.conf"},
      {"http://host/a:b", ""},
      {"http://host/a:8/c", "qv3nd -case GETF -host host/a -port 8 -url /c"},
      {"see http://host/x", "qv3nd -case GETF -host host -port 80 -url /x"},
      {"/home/user/qv3diag.conf", ""},
      {tooLong, ""},
      // A host longer than the child's field would be cut to some other host.
      {"http://" + std::string(127, 'h') + "/x",
       "qv3nd -case GETF -host " + std::string(127, 'h') + " -port 80 -url /x"},
      {"http://" + std::string(128, 'h') + "/x", ""},
      // Nothing of the address may become a word of its own.
      {"http://host/x -path /tmp/elsewhere", ""},
      {"http://host/x\t-path", ""},
      {"http://host/\"x -path y\"", ""},
      {"http://ho st/x", ""},
      {"http://host:80 -path y/x", ""},
      {"http:///x", ""},
      {"http://host:/x", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FetchCommandLine("qv3nd", c.address), c.line) << c.address;
  EXPECT_EQ(FetchCommandLine("qv3nd (1)", "http://host/x"), "\"qv3nd (1)\" -case GETF -host host -port 80 -url /x");
}

// A fetch runs in the program's working directory, where the child puts the script.
class RemoteFetch : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(web.started()) << web.errorLog();
    std::filesystem::current_path(dir.path());
  }
  void TearDown() override { std::filesystem::current_path(savedDirectory); }

  std::string Address(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(web.port()) + "/" + path;
  }

  NginxServer web;
  TempDir dir;
  std::filesystem::path savedDirectory = std::filesystem::current_path();
  CZentrik_App app{"/opt/qv3nd/qv3nd", dir.path().string()};
};

// The mark outlives the program: a later start that loads the script finds it fetched.
TEST_F(RemoteFetch, StoresTheScriptAtTheScriptPathAndMarksItFetched) {
  WriteFileBytes(web.root() + "/remote.conf", "$userid fetched\nRUN ip route show\nHTTP -host 127.0.0.1\n");
  EXPECT_TRUE(FetchScript(app, Address("remote.conf")));
  EXPECT_TRUE(app.scriptFetched);
  EXPECT_EQ(ReadFileBytes(app.scriptPath), "$userid fetched\r\nRUN ip route show\r\nHTTP -host 127.0.0.1\r\n");
  CZentrik_App later{"/opt/qv3nd/qv3nd", dir.path().string()};
  ASSERT_TRUE(later.LoadScript(later.scriptPath, true));
  ASSERT_TRUE(later.ExpandCommands());
  EXPECT_EQ(later.scriptOrigin, Address("remote.conf"));
  EXPECT_EQ(CommandsNeedingConsent(later), std::vector<std::string>{"ip route show"});
  // A fetch that brings nothing leaves the mark as it was: with it here, without it when
  // the script was the user's own.
  EXPECT_FALSE(FetchScript(app, Address("missing.conf")));
  EXPECT_TRUE(ReadScriptOrigin(app.scriptPath).has_value());
  ForgetScriptOrigin(app.scriptPath);
  EXPECT_FALSE(FetchScript(app, Address("missing.conf")));
  EXPECT_FALSE(ReadScriptOrigin(app.scriptPath).has_value());
}

TEST_F(RemoteFetch, AProgramWhoseNameHoldsABlankFetchesToo) {
  const std::string copies = dir / "copies";
  std::filesystem::create_directories(copies);
  std::filesystem::copy_file(Qv3ndPath(), copies + "/qv3nd (1)");
  std::filesystem::permissions(copies + "/qv3nd (1)", std::filesystem::perms::owner_all);
  const ScopedEnvironment path("PATH", copies + ":" + getenv("PATH"));
  app.exeName = "qv3nd (1)";
  WriteFileBytes(web.root() + "/remote.conf", "RUN x\n");
  FetchRemoteScript(app, Address("remote.conf"));
  EXPECT_EQ(ReadFileBytes(app.scriptPath), "RUN x\r\n");
}

TEST_F(RemoteFetch, AFailedFetchLeavesTheScriptAsItWas) {
  WriteFileBytes(app.scriptPath, "RUN earlier\r\n");
  FetchRemoteScript(app, Address("missing.conf"));
  EXPECT_EQ(ReadFileBytes(app.scriptPath), "RUN earlier\r\n");
  EXPECT_TRUE(app.scriptFetched);  // what is there may be an earlier download
}

// Neither a server that drips its reply nor one with an endless supply holds the fetch or
// its memory: the script arrives whole within the time limit and at most 1 MiB, or not at all.
TEST_F(RemoteFetch, ASlowOrEndlessScriptIsCutOffAndSaysWhy) {
  std::vector<ServerStep> drip{ReadUntil("\r\n\r\n"), Send("HTTP/1.0 200 OK\r\nServer: x\r\n\r\nRUN x\n")};
  for (int i = 0; i < 30; ++i) drip.push_back(Send("#", 200));
  ScriptedServer dripping(drip);
  {
    std::ofstream big(web.root() + "/big.conf", std::ios::binary);
    big.seekp(100 * 1000 * 1000 - 1);
    big.put('\n');
  }
  const struct {
    std::string address;
    std::string failure;
  } cases[] = {
      {"http://127.0.0.1:" + std::to_string(dripping.port()) + "/drip.conf", "not complete within 2 s"},
      {Address("big.conf"), "larger than 1 MiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.address);
    WriteFileBytes(app.scriptPath, "RUN earlier\r\n");
    const uint32_t started = platform::TickCount();
    FetchRemoteScript(app, c.address, {}, 2000);
    EXPECT_LT(platform::TickCount() - started, 4000u);
    EXPECT_EQ(app.fetchFailure, c.failure);
    EXPECT_EQ(ReadFileBytes(app.scriptPath), "RUN earlier\r\n");
  }
}

// A child ended part-way (a stop, Ctrl-C) may have been writing the script: what it left is
// removed, what another process writes is not.
TEST_F(RemoteFetch, AFetchEndedPartWayLeavesNoTemporaryFile) {
  ScriptedServer silent({ReadUntil("\r\n\r\n"), ReadUntil("")});
  std::promise<std::shared_ptr<platform::ChildProcess>> handed;
  std::thread fetch([&] {
    FetchRemoteScript(app, "http://127.0.0.1:" + std::to_string(silent.port()) + "/x.conf",
                      [&](const std::shared_ptr<platform::ChildProcess>& started) { handed.set_value(started); });
  });
  const std::shared_ptr<platform::ChildProcess> child = handed.get_future().get();
  while (child->id() == 0) platform::SleepMillis(10);
  const std::string own = platform::ReplacementPrefix(app.scriptPath, child->id()) + "0";
  const std::string others = platform::ReplacementPrefix(app.scriptPath, child->id() + 1) + "0";
  WriteFileBytes(own, "part of a script");
  WriteFileBytes(others, "another writer's");
  child->Terminate(0);
  fetch.join();
  EXPECT_FALSE(std::filesystem::exists(own));
  EXPECT_TRUE(std::filesystem::exists(others));
}

TEST_F(RemoteFetch, NothingIsFetchedOrMarkedWithoutAChild) {
  WriteFileBytes(web.root() + "/remote.conf", "RUN x\n");
  WriteFileBytes(app.scriptPath, "RUN earlier\r\n");
  app.exeName = "qv3-no-such-program";
  FetchRemoteScript(app, Address("remote.conf"));
  EXPECT_FALSE(app.scriptFetched);
  EXPECT_EQ(ReadFileBytes(app.scriptPath), "RUN earlier\r\n");
}

}  // namespace
