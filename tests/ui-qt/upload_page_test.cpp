// The upload page with stand-ins for the probe child: its states, the messages of success
// and failure on the window's thread, a stop during an upload, and attempts one after the
// other.
#include "ui-qt/upload_page.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>

#include "report/upload_text.h"
#include "runner/process_texts.h"
#include "script/zentrik_app.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/ui-qt/support/modal_driver.h"
#include "texts/string_table.h"
#include "ui-qt/log_view.h"
#include "ui-qt/upload_window.h"
#include "wire/result_codes.h"
#include "wizard/wizard_app.h"

namespace {

const std::string kStandIn = UPLOAD_STAND_IN_PATH;
const char* const kMailbox = "report@corvane.example";

class UploadPageTest : public testing::Test {
 protected:
  // These setters are free functions whose values live outside the fixture, so each test sets them
  // afresh. They come before the window is made, which shows what was captured by then.
  void SetUp() override {
    SetOutputPath(dir_ / "qv3diag.out");
    SetCapturedLog(std::string("start testing\r\r\n") + kResultLabel + "0\r\r\n");
    SetCapturedVerdicts({});
    app_.variables["$rpt-email"] = kMailbox;
    app_.variables["$conntest"] = kStandIn;  // its account name says what it prints
    window_ = std::make_unique<UploadWindow>(wizard_, page_);
    window_->show();
  }

  // The status line, then the Upload button ("on"/"off") and the Exit button's caption.
  std::string State() const {
    // The controls are found by object name, which is the control's number in decimal: "1016" for
    // the status line, "1" for Upload and "2" for Exit.
    return window_->findChild<QLineEdit*>("1016")->text().toStdString() + " | upload " +
           (Button(1).isEnabled() ? "on" : "off") + " | exit " + Button(2).text().toStdString();
  }
  // Builds the same text as State(), so one comparison covers all three controls:
  // Row(kTextConfirmUpload, true, "Exit") gives the status text followed by " | upload on | exit
  // Exit".
  static std::string Row(TextId status, bool upload, const std::string& exit) {
    return std::string(StringText(status)) + " | upload " + (upload ? "on" : "off") + " | exit " + exit;
  }
  QPushButton& Button(int id) const { return *window_->findChild<QPushButton*>(QString::number(id)); }

  // Uploads with the stand-in child `child`; the message the page showed, answered.
  std::string Upload(const std::string& child) {
    app_.variables["$userid"] = child;
    ModalDriver driver;
    // Queued before the click, so that the message box finds its answer waiting. If no box comes
    // within 30 s, the caller gets "no message" and the driver's destructor fails the test as
    // well.
    driver.Answer();
    Button(1).click();
    if (!WaitUntil([&] { return driver.done(); }, 30000)) return "no message";
    EXPECT_EQ(driver.messages()[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(driver.messages()[0].caption.toStdString(), StringText(kTextProgramTitle));
    return driver.messages()[0].text.toStdString();
  }

  // The whole message is compared, so spacing counts too, including the two spaces before the
  // mailbox.
  std::string Failure(int code, const char* reason) const {
    return "Failed to upload test result.\n\npath: " + OutputPath() + "\n\nerror: " + std::to_string(code) +
           "\nreason: " + reason + "\n\nPlease re-upload again or send to  " + kMailbox + ".  Thank you!";
  }

  // The order of declaration matters: app_ needs the folder, wizard_ needs app_, page_ needs
  // wizard_, and the window made in SetUp() needs the last two. Destruction runs the other way, so
  // the window goes first.
  TempDir dir_;
  CZentrik_App app_{Qv3ndPath(), dir_.path().string()};
  WizardApp wizard_{app_, StringText(kTextProgramTitle)};
  QtUploadPage page_{wizard_};
  std::unique_ptr<UploadWindow> window_;
};

TEST_F(UploadPageTest, ShowsTheCapturedLogAsTheLogWindowDoes) {
  EXPECT_EQ(State(), Row(kTextConfirmUpload, true, "Exit"));
  const LogView& result = *window_->findChild<LogView*>("1007");
  // bytes() keeps the log as captured, while the shown text turns each CR CR LF into a single line
  // break.
  EXPECT_EQ(result.bytes(), CapturedLog());
  EXPECT_EQ(result.toPlainText(), QString::fromUtf8("start testing\n回傳錯誤: 0\n"));
  EXPECT_TRUE(result.isReadOnly());
  EXPECT_TRUE(Button(1).isDefault());
}

// The run's verdicts summed up below the result box, which gives way to them; a page without
// them (none were captured) shows the result box whole.
TEST_F(UploadPageTest, SumsUpTheVerdictsOfTheRunItMails) {
  auto* list = window_->findChild<QListWidget*>(QString::number(kVerdictList));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isHidden());
  SetCapturedVerdicts(
      {{"qv3nd -case SMTP", CommandKind::kSmtp, Outcome::kPassed, 0, "the test ran to its end", std::nullopt, 1200},
       {"qv3nd -case POP3", CommandKind::kPop3, Outcome::kFailed, 90003, "the password was refused", std::nullopt,
        800}});
  // The fixture's window was made while no verdicts were captured, so a second one is made to show
  // them.
  UploadWindow shown(wizard_, page_);
  shown.show();
  list = shown.findChild<QListWidget*>(QString::number(kVerdictList));
  ASSERT_FALSE(list->isHidden());
  // One summary row and one row for each of the two verdicts; item 2 is therefore the POP3
  // failure.
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0)->text().toStdString(), "2 tests: 1 passed, 1 failed, 0 not run");
  EXPECT_EQ(list->item(2)->text().toStdString(), "\u2718  POP3  90003  the password was refused");
  const QRect box = shown.findChild<LogView*>("1007")->geometry();
  EXPECT_LT(box.bottom(), list->geometry().top());
  EXPECT_LT(list->geometry().bottom(), Button(1).geometry().top());
}

TEST_F(UploadPageTest, EachAttemptEndsInItsMessageAndAnotherMayFollow) {
  const struct {
    const char* child;
    TextId status;
    std::string message;
  } attempts[] = {
      {"result 0", kTextUploadEnded, StringText(kTextUploadSucceeded)},
      {"result 90003", kTextUploadStopped, Failure(90003, "Invalid email password!")},
      {"none", kTextUploadStopped, Failure(kUploadNoResult, "Unknown")},
      {"result 0", kTextUploadEnded, StringText(kTextUploadSucceeded)},
  };
  // All four attempts use the same window. The last repeats the first, to show that the failures
  // between them leave nothing behind that spoils a later success.
  for (const auto& attempt : attempts) {
    EXPECT_EQ(Upload(attempt.child), attempt.message) << attempt.child;
    EXPECT_EQ(State(), Row(attempt.status, true, StringText(kTextExitSystem))) << attempt.child;
    EXPECT_TRUE(window_->isVisible());
  }
  Button(2).click();
  EXPECT_FALSE(window_->isVisible());
  // Leaving by Exit counts as a rejection even though the last upload succeeded.
  EXPECT_EQ(window_->result(), QDialog::Rejected);
}

TEST_F(UploadPageTest, ExitDuringAnUploadStopsItAndThePageStays) {
  app_.variables["$userid"] = "hang";
  Button(1).click();
  // Escape must come while the upload is running, since on an idle page the same key closes the
  // window, as the end of this test shows.
  ASSERT_TRUE(WaitUntil([&] { return State() == Row(kTextUploading, false, StringText(kTextStopUploading)); }));
  // This driver lives until the test ends. Once its single step is done its Poll() returns at
  // once, so the box of the later Upload() is left to that call's own driver.
  ModalDriver driver;
  driver.Answer();
  QTest::keyClick(window_.get(), Qt::Key_Escape);
  EXPECT_TRUE(window_->isVisible());
  ASSERT_TRUE(WaitUntil([&] { return driver.done(); }, 30000));
  const std::string message = driver.messages()[0].text.toStdString();
  // A stopped upload may be reported under either code, so both messages are accepted.
  EXPECT_TRUE(message == Failure(kUploadNoResult, "Unknown") || message == Failure(kUploadStopped, "Unknown"))
      << message;
  // Polled rather than read once, because done() turns true when the box is handed to its step,
  // which may be before the page is idle again.
  EXPECT_TRUE(WaitUntil([&] { return State() == Row(kTextUploadStopped, true, StringText(kTextExitSystem)); }, 3000))
      << State();
  EXPECT_TRUE(window_->isVisible());
  // A new attempt after the stop.
  EXPECT_EQ(Upload("result 0"), StringText(kTextUploadSucceeded));
  QTest::keyClick(window_.get(), Qt::Key_Escape);
  EXPECT_FALSE(window_->isVisible());
}

}  // namespace
