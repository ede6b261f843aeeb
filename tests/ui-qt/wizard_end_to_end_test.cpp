// The whole wizard against real servers on 127.0.0.1 (nginx, postfix with AUTH LOGIN,
// dovecot): the setup page filled in, the run of a short script on the test-run page, the
// result file, and the upload that mails it into the test account's mailbox.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "report/result_file.h"
#include "runner/process_texts.h"
#include "script/zentrik_app.h"
#include "tests/support/environment.h"
#include "tests/support/mail_servers.h"
#include "tests/support/nginx_server.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/ui-qt/support/modal_driver.h"
#include "texts/string_table.h"
#include "ui-qt/log_view.h"
#include "ui-qt/prompt_page.h"
#include "ui-qt/prompt_window.h"
#include "ui-qt/setup_page.h"
#include "ui-qt/upload_page.h"
#include "wire/result_codes.h"
#include "wizard/page_loop.h"
#include "wizard/page_template.h"
#include "wizard/wizard_app.h"

namespace {

template <typename Control>
Control& Find(QWidget& window, const char* id) {
  Control* found = window.findChild<Control*>(QString::fromLatin1(id));
  EXPECT_NE(found, nullptr) << id;
  return *found;
}

std::string WithoutCr(const std::string& text) {
  std::string kept;
  for (const char c : text) {
    if (c != '\r') kept += c;
  }
  return kept;
}

class WizardEndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mail_.started()) << mail_.Failure();
    ASSERT_TRUE(web_.started()) << web_.errorLog();
    web_.ServeProbePages(40000);
    // The account comes from the setup page's fields, the servers from the script.
    const std::string web = std::to_string(web_.port());
    WriteFileBytes(app_.scriptPath, "$rpt-smtp 127.0.0.1:" + std::to_string(mail_.smtpPort()) + "\n$rpt-email " +
                                        MailServers::Address() +
                                        "\nRUN echo wizard-run-marker\n"
                                        "HTTP -host 127.0.0.1 -port " +
                                        web + "\nSMTP -host 127.0.0.1 -port " + std::to_string(mail_.smtpPort()) +
                                        "\nPOP3 -host 127.0.0.1 -port " + std::to_string(mail_.pop3Port()) +
                                        "\nIMAP -host 127.0.0.1 -port " + std::to_string(mail_.imapPort()) +
                                        "\nTRTR -host 127.0.0.1 -port " + web + " -size 30000\n");
  }

  ScopedProxy noProxy_{std::nullopt};  // a configured proxy would add commands aimed elsewhere
  MailServers mail_;
  NginxServer web_;
  TempDir dir_;
  CZentrik_App app_{Qv3ndPath(), dir_.path().string()};
  WizardApp wizard_{app_, StringText(kTextProgramTitle)};
};

TEST_F(WizardEndToEnd, TheResultMailArrivesHoldingTheLogThePageCaptured) {
  QtSetupPage setup(wizard_);
  QtPromptPage prompt(wizard_);
  QtUploadPage upload(wizard_);
  wizard_.promptPage = &prompt;
  wizard_.uploadPage = &upload;
  std::string log;
  std::string finalState;
  QString uploadMessage;
  QPointer<QDialog> uploadWindow;
  ModalDriver driver;
  driver
      .Then<QDialog>([&](QDialog& window) {
        Find<QLineEdit>(window, "1000").setText(MailServers::kUser);
        Find<QLineEdit>(window, "1002").setText(MailServers::kDomain);
        Find<QLineEdit>(window, "1003").setText(MailServers::kPassword);
        Find<QPushButton>(window, "1").click();
      })
      .Then<QDialog>([&](QDialog& window) {
        Find<QPushButton>(window, "1008").click();
        const QLabel& status = Find<QLabel>(window, "65535");
        const auto ended = [&] {
          return status.text() == StringText(kTextRunFinished) || status.text() == StringText(kTextRunInterrupted);
        };
        ASSERT_TRUE(WaitUntil(ended, 180000));
        finalState = status.text().toStdString();
        log = dynamic_cast<PromptWindow&>(window).log().bytes();
        Find<QPushButton>(window, "3").click();
      })
      .Then<QDialog>([&](QDialog& window) {
        uploadWindow = &window;
        Find<QPushButton>(window, "1").click();
      })
      .Then<QMessageBox>([&](QMessageBox& box) {
        uploadMessage = box.text();
        box.button(QMessageBox::Ok)->click();
        // Then the user leaves the upload page, which ends the wizard.
        QTimer::singleShot(0, uploadWindow, [&] { Find<QPushButton>(*uploadWindow, "2").click(); });
      });
  RunPageLoop(setup, prompt, upload, [] { ADD_FAILURE() << "a window could not be made"; });
  ASSERT_TRUE(driver.done());
  EXPECT_EQ(finalState, StringText(kTextRunFinished)) << log;
  EXPECT_EQ(uploadMessage.toStdString(), StringText(kTextUploadSucceeded));

  // Every command ran, the password nowhere in the log.
  EXPECT_TRUE(log.starts_with(StringText(kTextLogHeading))) << log;
  for (const char* shown : {"start testingecho wizard-run-marker\r\n \r\nwizard-run-marker\n",
                            "start testingqv3nd -case HTTP -host 127.0.0.1", "-case SMTP -user tester -pass ********* ",
                            "-case POP3 -user tester -pass *********", "-case IMAP", "-case TRTR"}) {
    EXPECT_NE(log.find(shown), std::string::npos) << shown << "\n" << log;
  }
  EXPECT_NE(log.find("KB/sec (30000 bytes in "), std::string::npos) << log;
  EXPECT_NE(log.find(std::string(kResultLabel) + "0\r\r\n"), std::string::npos) << log;
  EXPECT_EQ(log.find(MailServers::kPassword), std::string::npos);
  EXPECT_EQ(CapturedLog(), log);
  // The result file: after its head, the log with the CR of each CR LF left out, every LF
  // written as CR LF, and a line that begins with "." given one more (a throughput probe's
  // dots).
  std::string body;
  bool lineStart = true;
  for (const char c : WithoutCrBeforeLf(log)) {
    if (lineStart && c == '.') body += '.';
    body += c == '\n' ? std::string("\r\n") : std::string(1, c);
    lineStart = c == '\n';
  }
  const std::string file = ReadFileBytes(OutputPath());
  ASSERT_NE(file.find("\r\n\r\n"), std::string::npos) << file;
  EXPECT_EQ(file.substr(file.find("\r\n\r\n") + 4), body + "\r\n\r\n.\r\n");

  // The SMTP probe's test mail and the report: the result file, as dovecot stores a mail
  // (LF line ends), with the log that the page captured.
  const std::vector<std::string> messages = mail_.WaitForMessages(2);
  std::string report;
  for (const std::string& message : messages) {
    if (message.find("\nSubject: [QV3ND] log of " + MailServers::Address() + "\n") != std::string::npos) {
      report = message;
    }
  }
  ASSERT_FALSE(report.empty()) << mail_.Failure();
  EXPECT_NE(report.find("\nFrom: \"tester\" <tester@qv3.test>\n"), std::string::npos) << report;
  EXPECT_EQ(report.substr(report.find("\n\n") + 2), WithoutCr(log) + "\n\n");
}

}  // namespace
