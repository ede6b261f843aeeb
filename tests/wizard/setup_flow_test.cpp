// The setup flow on a page without a window: a script file run at once, a step that stops
// it with its message, a fetch that is refused (said, and the local script used or the page
// left open) and a fetch from a server that never answers, stopped at once.
#include "wizard/setup_flow.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>

#include "platform/clock.h"
#include "runner/process_texts.h"
#include "runner/run_preparation.h"
#include "script/zentrik_app.h"
#include "tests/support/environment.h"
#include "tests/support/run_program.h"
#include "tests/support/scripted_server.h"
#include "tests/support/temp_dir.h"
#include "texts/string_table.h"
#include "wizard/setup_page.h"

namespace {

class FakeSetupPage : public SetupPage {
 public:
  SetupFields fields;
  std::vector<std::string> events;

  SetupFields Fields() const override { return fields; }
  void ShowScriptPath(const std::string& path) override { events.push_back("script path " + path); }
  void ShowFetchFailure(const std::string& address, const std::string& localScript,
                        const std::string& reason) override {
    events.push_back("fetch failed " + address + " " + localScript + (reason.empty() ? "" : " " + reason));
  }
  void ShowFilled(const SetupFields& filled) override { events.push_back("filled " + filled.account); }
  void ShowMessage(const SetupMessage& message) override {
    events.push_back("message " + message.text + " " + std::to_string(static_cast<int>(message.focus)));
  }
  bool AskConsent(const std::string& origin, const std::vector<std::string>&) override {
    events.push_back("consent " + origin);
    return false;
  }
};

class FetchEnd : public FetchObserver {
 public:
  void FetchEnded(bool arrived, bool stopped) override {
    std::lock_guard<std::mutex> lock(mutex_);
    end_ = {arrived, stopped};
    ended_.notify_all();
  }
  /// Whether a script arrived and whether the fetch was stopped, once it has ended.
  std::optional<std::pair<bool, bool>> Wait(uint32_t millis = 30000) {
    std::unique_lock<std::mutex> lock(mutex_);
    ended_.wait_for(lock, std::chrono::milliseconds(millis), [this] { return end_.has_value(); });
    return end_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  std::optional<std::pair<bool, bool>> end_;
};

class SetupFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartSetup(app);
    app.WriteDefaultScript();
    page.fields = SetupFields{"", "", "joe", "d.example", "pw", false};
  }
  void TearDown() override {
    if (flow.fetch() != nullptr) {
      EXPECT_TRUE(StopScriptFetchAndWait(*flow.fetch(), 10000));
    }
  }

  const ScopedProxy noProxy{std::nullopt};
  TempDir dir;
  CZentrik_App app{Qv3ndPath(), dir.path().string()};
  FakeSetupPage page;
  SetupFlow flow{app, page, true};
  std::shared_ptr<FetchEnd> fetchEnd = std::make_shared<FetchEnd>();
};

TEST_F(SetupFlowTest, AScriptFileIsPreparedAtOnce) {
  page.fields.outputPath = (dir.path() / "mine.out").string();
  EXPECT_EQ(flow.RunTest(fetchEnd), SetupFlow::Step::kReady);
  EXPECT_EQ(page.events, std::vector<std::string>{"filled joe"});
  EXPECT_EQ(OutputPath(), page.fields.outputPath);
  EXPECT_FALSE(app.commands.empty());
  EXPECT_EQ(flow.fetch(), nullptr);
}

TEST_F(SetupFlowTest, AMissingFieldStopsWithItsMessageAndFocus) {
  page.fields.domain = "";
  EXPECT_EQ(flow.RunTest(fetchEnd), SetupFlow::Step::kStays);
  EXPECT_EQ(page.events,
            (std::vector<std::string>{"filled joe", std::string("message ") + StringText(kTextAccountMissing) + " " +
                                                        std::to_string(static_cast<int>(SetupField::kDomain))}));
}

TEST_F(SetupFlowTest, ARefusedFetchIsSaidAndTheLocalScriptIsUsed) {
  // 127.0.0.1:1 refuses: nothing arrives.
  const std::string address = "http://127.0.0.1:1/qv3nd/qv3diag_net.conf";
  for (const bool stays : {true, false}) {
    FakeSetupPage shown;
    shown.fields = page.fields;
    shown.fields.scriptPath = address;
    SetupFlow fetching(app, shown, stays);
    const auto end = std::make_shared<FetchEnd>();
    ASSERT_EQ(fetching.RunTest(end), SetupFlow::Step::kFetching);
    EXPECT_TRUE(fetching.fetching());
    const auto ended = end->Wait();
    ASSERT_TRUE(ended);
    EXPECT_EQ(*ended, std::make_pair(false, false));
    EXPECT_TRUE(StopScriptFetchAndWait(*fetching.fetch(), 10000));
    // A window stays for its user to read the line; the batch mode goes on with the local script.
    EXPECT_EQ(fetching.FetchEnded(false), stays ? SetupFlow::Step::kStays : SetupFlow::Step::kReady);
    std::vector<std::string> expected{"script path " + app.scriptPath,
                                      "fetch failed " + address + " " + app.scriptPath};
    if (!stays) expected.push_back("filled joe");
    EXPECT_EQ(shown.events, expected) << stays;
    EXPECT_EQ(ChosenScriptPath(), address);
  }
}

TEST_F(SetupFlowTest, AFetchFromAServerThatNeverAnswersStopsAtOnce) {
  // A web server that takes the request and then answers nothing, until the client goes.
  ScriptedServer server({ReadUntil("\r\n\r\n"), ReadUntil("")});
  page.fields.scriptPath = "http://127.0.0.1:" + std::to_string(server.port()) + "/x.conf";
  ASSERT_EQ(flow.RunTest(fetchEnd), SetupFlow::Step::kFetching);
  for (int i = 0; i < 1000 && (flow.fetch()->child.Load() == nullptr || flow.fetch()->child.Load()->id() == 0); ++i) {
    platform::SleepMillis(10);
  }
  platform::SleepMillis(300);  // the child has asked, and waits
  EXPECT_FALSE(fetchEnd->Wait(0));
  const uint32_t stopped = platform::TickCount();
  flow.StopFetch();
  const auto ended = fetchEnd->Wait();
  ASSERT_TRUE(ended);
  EXPECT_LT(platform::TickCount() - stopped, 1000u);
  EXPECT_EQ(*ended, std::make_pair(false, true));
  EXPECT_TRUE(StopScriptFetchAndWait(*flow.fetch(), 10000));
  EXPECT_TRUE(page.events.empty());
  EXPECT_EQ(server.Received().substr(0, 11), "GET /x.conf");
}

}  // namespace
