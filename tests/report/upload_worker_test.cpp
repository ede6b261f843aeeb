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
#include "report/upload_page.h"
#include "tests/report/fake_upload_page.h"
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
        page_, {{"$conntest", conntest}, {"$userid", childMode}, {"$rpt-email", "report@corvane.example"}}, kPath);
    ASSERT_NE(job_, nullptr);
  }

  // Waits until the worker has started its child.
  bool WaitForChild() {
    for (int i = 0; i < 500 && job_->childProcess.Load() == nullptr; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return job_->childProcess.Load() != nullptr;
  }

  std::shared_ptr<FakeUploadPage> page_ = std::make_shared<FakeUploadPage>();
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
    std::string message;
  } cases[] = {
      {"result 0", true, StringText(kTextUploadSucceeded)},
      {"split 0", true, StringText(kTextUploadSucceeded)},  // the result line arrives in two reads
      {"nul 0", true, StringText(kTextUploadSucceeded)},    // NUL bytes before it in the same read
      {"result 90003", false, Failure(90003, "Invalid email password!")},
      {"result 90105", false, Failure(90105, "Cannot open upload file!")},
      {"result 90102", false, Failure(90102, "SMTP process failed!")},
      {"split 10061", false, Failure(10061, "Unknown")},
      {"none", false, Failure(777777, "Unknown")},
  };
  for (const auto& c : cases) {
    page_->Reset();
    Start(c.child);
    const std::optional<FakeUploadPage::Message> message = page_->WaitForMessage();
    ASSERT_TRUE(message) << c.child;
    EXPECT_EQ(message->text, c.message) << c.child;
    EXPECT_EQ(message->icon, UploadPage::Icon::kNone) << c.child;
    EXPECT_EQ(page_->status(), StringText(c.succeeded ? kTextUploadEnded : kTextUploadStopped)) << c.child;
    EXPECT_EQ(page_->events(),
              std::vector<std::string>({
                  std::string("status ") + StringText(kTextUploading),
                  "upload disabled",
                  std::string("exit ") + StringText(kTextStopUploading),
                  std::string("exit ") + StringText(kTextExitSystem),
                  "upload enabled",
                  std::string("status ") + StringText(c.succeeded ? kTextUploadEnded : kTextUploadStopped),
                  "message",
              }))
        << c.child;
    EXPECT_FALSE(job_->uploading) << c.child;
  }
}

TEST_F(UploadWorkerTest, ACommandThatCannotStartGives999999) {
  Start("result 0", "/nonexistent/qv3nd");
  const std::optional<FakeUploadPage::Message> message = page_->WaitForMessage();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text, Failure(999999, "Unknown"));
  EXPECT_EQ(page_->status(), StringText(kTextUploadStopped));
  EXPECT_TRUE(page_->uploadEnabled());
}

TEST_F(UploadWorkerTest, AStopEndsTheChildAndReportsAFailure) {
  Start("hang");
  ASSERT_TRUE(WaitForChild());
  EXPECT_FALSE(page_->uploadEnabled());
  EXPECT_EQ(page_->exitCaption(), StringText(kTextStopUploading));
  page_->Reset();
  EXPECT_TRUE(StopUploadChild(job_.get()));  // returns at once: the caller does the waiting
  const std::optional<FakeUploadPage::Message> message = page_->WaitForMessage();
  ASSERT_TRUE(message);
  // The stop ends the loop before a read, or the read fails once the child has been ended.
  EXPECT_TRUE(message->text == Failure(777777, "Unknown") || message->text == Failure(888888, "Unknown"))
      << message->text;
  ShowUploadStopped(*job_);
  const std::vector<std::string> report = {std::string("exit ") + StringText(kTextExitSystem), "upload enabled",
                                           std::string("status ") + StringText(kTextUploadStopped), "message"};
  std::vector<std::string> expected = report;
  expected.insert(expected.end(), report.begin(), report.end() - 1);
  EXPECT_EQ(page_->events(), expected);
  EXPECT_FALSE(StopUploadChild(job_.get()));  // no upload runs any more: Exit closes the page
  EXPECT_TRUE(StopUploadAndWait(*job_, 10000));
}

TEST_F(UploadWorkerTest, StopAndWaitLeavesNoWorkerAndNoChild) {
  Start("hang");
  ASSERT_TRUE(WaitForChild());
  const std::shared_ptr<platform::ChildProcess> child = job_->childProcess.Load();
  EXPECT_TRUE(StopUploadAndWait(*job_, 10000));
  EXPECT_FALSE(std::filesystem::exists("/proc/" + std::to_string(child->id())));
  EXPECT_TRUE(page_->WaitForMessage());  // the worker reported before it ended
}

TEST_F(UploadWorkerTest, ALinkDetachedByItsWindowDropsTheWorkersReport) {
  auto window = std::make_unique<FakeUploadPage>();
  const auto link = std::make_shared<UploadPageLink>(*window);
  job_ = StartUpload(link, {{"$conntest", kStandIn}, {"$userid", "hang"}}, kPath);
  ASSERT_NE(job_, nullptr);
  ASSERT_TRUE(WaitForChild());
  link->Detach();
  const std::vector<std::string> shown = window->events();
  window.reset();  // the window is gone; the worker reports to nobody
  EXPECT_TRUE(StopUploadAndWait(*job_, 10000));
  EXPECT_EQ(shown, std::vector<std::string>({std::string("status ") + StringText(kTextUploading), "upload disabled",
                                             std::string("exit ") + StringText(kTextStopUploading)}));
}

TEST_F(UploadWorkerTest, AStopAfterASuccessfulResultLineIsStillAFailure) {
  Start("result-hang 0");
  ASSERT_TRUE(WaitForChild());
  std::this_thread::sleep_for(std::chrono::milliseconds(500));  // the result line is read meanwhile
  EXPECT_TRUE(StopUploadChild(job_.get()));
  const std::optional<FakeUploadPage::Message> message = page_->WaitForMessage();
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text, Failure(0, "Unknown"));
}

TEST_F(UploadWorkerTest, ExitWithoutAnUploadClosesThePage) {
  EXPECT_FALSE(StopUploadChild(nullptr));
  EXPECT_TRUE(page_->events().empty());
}

}  // namespace
