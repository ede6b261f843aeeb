// The upload page's logic without a window, over an attempt whose stand-in child waits until
// it is stopped: Exit's stop and the second it waits.
#include "wizard/upload_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "report/upload_text.h"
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

// The page object, whose window the test stands in for.
class WindowlessUpload final : public CZentrik_Upload {
 public:
  using CZentrik_Upload::CZentrik_Upload;

 protected:
  int RunWindow() override { return -1; }
};

// The worker's report of the stopped child may come within the stop's second: Upload waits
// for the second's end all the same, and neither Upload nor Exit does anything meanwhile.
TEST(UploadController, ExitDuringAnAttemptStopsItAndUploadWaitsForTheStopsSecond) {
  TempDir dir;
  SetOutputPath(dir / "qv3diag.out");
  SetCapturedLog("the log\r\n");
  SetCapturedVerdicts({});
  CZentrik_App app{Qv3ndPath(), dir.path().string()};
  app.variables["$conntest"] = UPLOAD_STAND_IN_PATH;
  app.variables["$userid"] = "hang";  // the stand-in waits until it is stopped
  WizardApp wizard{app, StringText(kTextProgramTitle)};
  WindowlessUpload page{wizard};
  FakeWindow window;
  UploadController controller(page, window, window, window);
  controller.Start(std::make_shared<ReportQueue>(nullptr, &controller));
  EXPECT_EQ(window.log, "the log\r\n");
  controller.Press(kOkButton);
  ASSERT_EQ(window.texts[kUploadStatusLine], StringText(kTextUploading));
  controller.Press(kExitButton);
  EXPECT_EQ(window.timerMillis, UploadController::kStopMillis);
  EXPECT_EQ(window.ended, 0);
  controller.UploadEnded(UploadOutcome{false, kUploadStopped, "stopped"});
  EXPECT_EQ(window.enabled(kOkButton), 0);
  EXPECT_EQ(window.texts[kExitButton], StringText(kTextExitSystem));
  const size_t shown = window.events.size();
  for (const int id : {kOkButton, kExitButton}) controller.Press(id);
  EXPECT_EQ(window.events.size(), shown);
  ASSERT_TRUE(window.TimeUp());
  EXPECT_EQ(window.enabled(kOkButton), 1);
  EXPECT_EQ(window.texts[kUploadStatusLine], StringText(kTextUploadStopped));
  controller.Press(kExitButton);
  EXPECT_EQ(window.ended, 2);
}

}  // namespace
