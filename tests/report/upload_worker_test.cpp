// The upload worker against real children: stand-ins that print chosen output, a command
// that cannot start, and stops while the child runs.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "report/upload_job.h"
#include "tests/report/recording_upload_observer.h"
#include "texts/string_table.h"

namespace {

const std::string kStandIn = UPLOAD_STAND_IN_PATH;
const std::string kPath = "/home/joe/qv3diag.out";

class UploadWorkerTest : public testing::Test {
 protected:
  void TearDown() override {
    if (job_ != nullptr) {
      EXPECT_TRUE(StopUploadAndWait(*job_, 10000));
    }
  }

  // Starts an upload whose child, the stand-in unless another program is named, does what
  // `childMode` asks.
  void Start(const std::string& childMode, const std::string& conntest = kStandIn) {
    job_ = StartUpload(
        observer_, {{"$conntest", conntest}, {"$userid", childMode}, {"$rpt-email", "report@corvane.example"}}, kPath);
    ASSERT_NE(job_, nullptr);
  }

  // Waits until the worker has started its child.
  bool WaitForChild() {
    for (int i = 0; i < 500 && job_->childProcess.Load() == nullptr; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return job_->childProcess.Load() != nullptr;
  }

  std::shared_ptr<RecordingUploadObserver> observer_ = std::make_shared<RecordingUploadObserver>();
  std::shared_ptr<UploadJob> job_;
};

std::string Failure(int code, const char* reason) {
  return "Failed to upload test result.\n\npath: " + kPath + "\n\nerror: " + std::to_string(code) +
         "\nreason: " + reason + "\n\nPlease re-upload again or send to  report@corvane.example.  Thank you!";
}

TEST_F(UploadWorkerTest, ReportsTheChildsResultLine) {
  const struct {
    const char* child;
    bool succeeded;
    int code;
    std::string message;
  } cases[] = {
      {"result 0", true, 0, StringText(kTextUploadSucceeded)},
      {"split 0", true, 0, StringText(kTextUploadSucceeded)},  // the result line arrives in two reads
      {"nul 0", true, 0, StringText(kTextUploadSucceeded)},    // NUL bytes before it in the same read
      {"result 90003", false, 90003, Failure(90003, "Invalid email password!")},
      {"result 90105", false, 90105, Failure(90105, "Cannot open upload file!")},
      {"result 90102", false, 90102, Failure(90102, "SMTP process failed!")},
      {"split 10061", false, 10061, Failure(10061, "Unknown")},
      {"none", false, 777777, Failure(777777, "Unknown")},
  };
  for (const auto& c : cases) {
    observer_->Reset();
    Start(c.child);
    const std::optional<UploadOutcome> outcome = observer_->WaitForOutcome();
    ASSERT_TRUE(outcome) << c.child;
    EXPECT_EQ(outcome->succeeded, c.succeeded) << c.child;
    EXPECT_EQ(outcome->code, c.code) << c.child;
    EXPECT_EQ(outcome->message, c.message) << c.child;
    EXPECT_EQ(observer_->count(), 1u) << c.child;
    EXPECT_FALSE(job_->uploading) << c.child;
  }
}

TEST_F(UploadWorkerTest, ACommandThatCannotStartGives999999) {
  Start("result 0", "/nonexistent/qv3nd");
  const std::optional<UploadOutcome> outcome = observer_->WaitForOutcome();
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(outcome->succeeded);
  EXPECT_EQ(outcome->message, Failure(999999, "Unknown"));
}

TEST_F(UploadWorkerTest, AStopEndsTheChildAndReportsAFailure) {
  Start("hang");
  ASSERT_TRUE(WaitForChild());
  EXPECT_TRUE(StopUploadChild(job_.get()));  // returns at once: the caller does the waiting
  const std::optional<UploadOutcome> outcome = observer_->WaitForOutcome();
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(outcome->succeeded);
  // The stop ends the loop before a read, or the read fails once the child has been ended.
  EXPECT_TRUE(outcome->message == Failure(777777, "Unknown") || outcome->message == Failure(888888, "Unknown"))
      << outcome->message;
  EXPECT_FALSE(StopUploadChild(job_.get()));  // no upload runs any more: Exit closes the page
  EXPECT_TRUE(StopUploadAndWait(*job_, 10000));
}

TEST_F(UploadWorkerTest, StopAndWaitLeavesNoWorkerAndNoChild) {
  Start("hang");
  ASSERT_TRUE(WaitForChild());
  const std::shared_ptr<platform::ChildProcess> child = job_->childProcess.Load();
  EXPECT_TRUE(StopUploadAndWait(*job_, 10000));
  EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(child->id())));
  EXPECT_TRUE(observer_->WaitForOutcome());  // the worker reported before it ended
}

TEST_F(UploadWorkerTest, AStopAfterASuccessfulResultLineIsStillAFailure) {
  Start("result-hang 0");
  ASSERT_TRUE(WaitForChild());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the result line is read meanwhile
  EXPECT_TRUE(StopUploadChild(job_.get()));
  const std::optional<UploadOutcome> outcome = observer_->WaitForOutcome();
  ASSERT_TRUE(outcome);
  EXPECT_FALSE(outcome->succeeded);
  EXPECT_EQ(outcome->code, 0);
  EXPECT_EQ(outcome->message, Failure(0, "Unknown"));
}

TEST_F(UploadWorkerTest, ExitWithoutAnUploadClosesThePage) {
  EXPECT_FALSE(StopUploadChild(nullptr));
  EXPECT_EQ(observer_->count(), 0u);
}

}  // namespace
