// The test-run page's logic without a window, over runs of the program's own probe: one that
// waits for a greeting that never comes (it runs until stopped) and ones that end at once;
// what the buttons do while the run lives and once it has ended, and how the run's end
// leaves the log.
#include "wizard/prompt_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/socket.h"
#include "runner/process_texts.h"
#include "script/zentrik_app.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/wizard/fake_window.h"
#include "texts/string_table.h"
#include "wizard/page_objects.h"
#include "wizard/page_template.h"
#include "wizard/wizard_app.h"

namespace {

// The page object, whose windows the test stands in for.
class WindowlessPrompt final : public CZentrik_Prompt {
 public:
  using CZentrik_Prompt::CZentrik_Prompt;

 protected:
  int RunWindow() override { return -1; }
};

// A probe that ends at once: a refused connection.
std::string RefusedProbe() { return std::string(Qv3ndPath()) + " -case HTTP -host 127.0.0.1 -port 1"; }

class PromptControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    SetOutputPath(dir_ / "qv3diag.out");
    controller_.Start(reports_);
  }

  // Starts a run whose one command waits, until stopped, for a server that never greets:
  // the system takes its connection, nobody accepts it.
  void StartSilentRun() {
    ASSERT_TRUE(silent_.Listen());
    app_.commands = {std::string(Qv3ndPath()) + " -case SMTP -host 127.0.0.1 -port " + std::to_string(silent_.port())};
    controller_.Press(kRunTestButton);
    ASSERT_NE(controller_.run(), nullptr);
  }
  // Takes the run's reports until its end has been shown.
  bool RunEnds() {
    return reports_->RunUntil([&] { return window_.shown(kVerdictList) == 1; });
  }
  std::string Status() { return window_.texts[kStatusLine]; }

  platform::TcpListener silent_;
  TempDir dir_;
  CZentrik_App app_{Qv3ndPath(), dir_.path().string()};
  WizardApp wizard_{app_, StringText(kTextProgramTitle)};
  WindowlessPrompt page_{wizard_};
  FakeWindow window_;
  PromptController controller_{page_, window_, window_, window_};
  std::shared_ptr<ReportQueue> reports_ = std::make_shared<ReportQueue>(&controller_, nullptr);
};

// No result file of a log still being written: the run stops, the page says it closes and
// goes on a while later, whatever the run's end shows meanwhile and whatever is pressed.
TEST_F(PromptControllerTest, UploadResultsDuringARunStopsItAndThePageSaysItClosesUntilItGoesOn) {
  StartSilentRun();
  controller_.Press(kUploadResultsButton);
  EXPECT_TRUE(controller_.run()->stopRequested);
  EXPECT_EQ(Status(), StringText(kTextClosingSoon));
  EXPECT_EQ(window_.timerMillis, PromptController::kLeaveMillis);
  ASSERT_TRUE(RunEnds());
  EXPECT_EQ(Status(), StringText(kTextClosingSoon));
  EXPECT_EQ(window_.texts[kExitButton], StringText(kTextExitSystem));  // the rest of Interrupted shows
  const size_t shown = window_.events.size();
  for (const int id : {kRunTestButton, kUploadResultsButton, kBackButton, kExitButton}) controller_.Press(id);
  EXPECT_EQ(window_.events.size(), shown);
  ASSERT_TRUE(window_.TimeUp());
  EXPECT_EQ(window_.ended, 1);
  EXPECT_EQ(page_.backRequested, 0);
  EXPECT_FALSE(std::filesystem::exists(OutputPath()));
}

// While the run lives, Back does nothing and Exit only stops it; once it has ended, Back goes
// back to the setup page.
TEST_F(PromptControllerTest, DuringARunBackIsIgnoredAndExitStopsItThePageStaying) {
  StartSilentRun();
  controller_.Press(kBackButton);
  EXPECT_FALSE(controller_.run()->stopRequested);
  controller_.Press(kExitButton);
  EXPECT_TRUE(controller_.run()->stopRequested);
  EXPECT_EQ(window_.ended, 0);
  EXPECT_EQ(page_.backRequested, 0);
  ASSERT_TRUE(RunEnds());
  EXPECT_EQ(Status(), StringText(kTextRunInterrupted));
  EXPECT_EQ(window_.ended, 0);
  controller_.Press(kBackButton);
  EXPECT_EQ(window_.ended, 1);
  EXPECT_EQ(page_.backRequested, 1);
}

// The verdict list takes the log's lower part: a log shown to its end is shown to its end
// again once its last bytes are in; one the user scrolled up in stays where it is.
TEST_F(PromptControllerTest, AtTheRunsEndALogShownToItsEndStaysAtItsEnd) {
  for (const bool atEnd : {true, false}) {
    FakeWindow window;
    window.atEnd = atEnd;
    PromptController controller(page_, window, window, window);
    const auto reports = std::make_shared<ReportQueue>(&controller, nullptr);
    controller.Start(reports);
    app_.commands = {RefusedProbe()};
    controller.Press(kRunTestButton);
    ASSERT_TRUE(reports->RunUntil([&] { return window.shown(kVerdictList) == 1; }));
    EXPECT_NE(window.log.find(std::string(StringText(kTextStartTesting)) + RefusedProbe()), std::string::npos);
    const std::vector<std::string> last =
        atEnd ? std::vector<std::string>{"finish log", "show log end"} : std::vector<std::string>{"finish log"};
    const auto finished = std::find(window.events.begin(), window.events.end(), "finish log");
    EXPECT_EQ(std::vector<std::string>(finished, window.events.end()), last) << atEnd;
  }
}

}  // namespace
