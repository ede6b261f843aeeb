#include "tools/screenshots/page_shots.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QPushButton>
#include <string>
#include <vector>

#include "runner/process_texts.h"
#include "script/zentrik_app.h"
#include "texts/string_table.h"
#include "ui-qt/log_view.h"
#include "ui-qt/prompt_page.h"
#include "ui-qt/prompt_window.h"
#include "ui-qt/upload_page.h"
#include "ui-qt/upload_window.h"
#include "wizard/page_template.h"
#include "wizard/wizard_app.h"

namespace {

// A run like the built-in script's beginning, its probes aimed at a closed port of this
// machine so that the pictures need no network: the result line shows the refusal.
std::vector<std::string> Commands() {
  return {"uname -sr", "ping -c 2 127.0.0.1", "qv3nd -case HTTP -host 127.0.0.1 -port 1",
          "qv3nd -case SMTP -host 127.0.0.1 -port 1 -user joe -pass secret -domain corvane.example"};
}

// Processes events until `done` holds, at most 60 seconds.
template <typename Condition>
void WaitFor(Condition done) {
  const QDeadlineTimer deadline(60000);
  while (!done() && !deadline.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A test-run window of `page` running `commands`, shown, until `logShows` is in the log or
// the status line reads `status`.
std::unique_ptr<PromptWindow> Run(WizardApp& wizard, CZentrik_Prompt& page, const std::vector<std::string>& commands,
                                  const char* status) {
  wizard.app.commands.assign(commands.begin(), commands.end());
  wizard.app.variables["$pass"] = "secret";
  auto window = std::make_unique<PromptWindow>(wizard, page);
  window->show();
  window->findChild<QPushButton*>(QStringLiteral("1008"))->click();
  const QLabel* line = window->findChild<QLabel*>(QStringLiteral("65535"));
  WaitFor([&] { return line->text() == QString::fromUtf8(status); });
  return window;
}

}  // namespace

std::unique_ptr<QWidget> TestRunPageRunning(WizardApp& wizard) {
  // The page objects outlive their windows, as in the wizard; their runs end with them.
  static QtPromptPage page(wizard);
  std::vector<std::string> commands = Commands();
  commands.push_back("sleep 20");
  auto window = Run(wizard, page, commands, StringText(kTextRunStarted));
  WaitFor([&] { return window->log().bytes().find("start testingsleep") != std::string::npos; });
  window->log().Finish();
  return window;
}

std::unique_ptr<QWidget> TestRunPageFinished(WizardApp& wizard) {
  static QtPromptPage page(wizard);
  auto window = Run(wizard, page, Commands(), StringText(kTextRunFinished));
  SetCapturedLog(window->log().bytes());
  SetCapturedVerdicts(window->controller().run()->verdicts->verdicts());
  return window;
}

std::unique_ptr<QWidget> UploadPageSucceeded(WizardApp& wizard) {
  static QtUploadPage page(wizard);
  auto window = std::make_unique<UploadWindow>(wizard, page);
  // What the upload's report shows on success (its message box aside).
  PageControls& shown = window->shownControls();
  shown.SetText(kExitButton, StringText(kTextExitSystem));
  shown.EnableControl(kOkButton, true);
  shown.SetText(kUploadStatusLine, StringText(kTextUploadEnded));
  return window;
}
