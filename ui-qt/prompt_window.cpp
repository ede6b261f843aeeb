/*
 * Drives one test run from a modal window. OnRunTest starts the run, whose output and end come
 * back through the bridge to Output and RunEnded; RunEnded keeps the verdicts that the list
 * selection and the upload read later. Two flags decide what a button press does: runLives_ holds
 * from a started run until RunEnded, and leaving_ from an upload pressed during the run until the
 * timer ends the page. ShowReady, ShowRunning and ShowRunEnd work on the window through its
 * PageControls overrides.
 */
#include "ui-qt/prompt_window.h"

#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "report/result_file.h"
#include "runner/process_texts.h"
#include "runner/run_controller.h"
#include "script/zentrik_app.h"
#include "texts/string_table.h"
#include "ui-qt/about_box.h"
#include "ui-qt/log_view.h"
#include "ui-qt/message_box.h"
#include "ui-qt/page_style.h"
#include "ui-qt/verdict_list.h"
#include "ui-qt/wizard_icon.h"
#include "wizard/page_objects.h"
#include "wizard/prompt_states.h"
#include "wizard/result_save.h"
#include "wizard/wizard_app.h"

// log_ and status_ are looked up in controls_, so controls_ must stay declared before them.
PromptWindow::PromptWindow(WizardApp& wizard, CZentrik_Prompt& page)
    : wizard_(wizard),
      page_(page),
      controls_(*this, PromptTemplate()),
      log_(controls_.as<LogView>(kLogWindow)),
      status_(controls_.as<QLabel>(kStatusLine)),
      bridge_(std::make_shared<WindowBridge>(*this, static_cast<RunObserver*>(this), nullptr, nullptr)) {
  SetPageWindowStyle(*this);
  status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  log_->setAccessibleName(QStringLiteral("Testing LOG"));
  connect(controls_.as<QPushButton>(kRunTestButton), &QPushButton::clicked, this, &PromptWindow::OnRunTest);
  connect(controls_.as<QPushButton>(kUploadResultsButton), &QPushButton::clicked, this, &PromptWindow::OnUploadResults);
  connect(controls_.as<QPushButton>(kBackButton), &QPushButton::clicked, this, &PromptWindow::OnBack);
  connect(controls_.as<QPushButton>(kExitButton), &QPushButton::clicked, this, &PromptWindow::OnExit);
  connect(controls_.as<QPushButton>(kAboutButton), &QPushButton::clicked, this, &PromptWindow::OnAbout);
  connect(controls_.as<VerdictList>(kVerdictList), &QListWidget::currentRowChanged, this,
          &PromptWindow::OnVerdictChosen);
  leave_.setSingleShot(true);
  leave_.setInterval(kLeaveMillis);
  connect(&leave_, &QTimer::timeout, this, &QDialog::accept);
  OnInitDialog();
}

// The destructor body runs before the members go, so the bridge is cut off while they still exist.
PromptWindow::~PromptWindow() { bridge_->Detach(); }

void PromptWindow::OnInitDialog() {
  setWindowIcon(ApplicationIcon());
  // page_ outlives this window, so a 1 left by OnBack on an earlier visit has to be cleared.
  page_.backRequested = 0;
  ShowReady(*this);
  controls_.control(kRunTestButton)->setFocus();
}

void PromptWindow::OnRunTest() {
  // One run per visit: the button goes at once.
  if (run_ != nullptr || leaving_) return;
  EnableControl(kRunTestButton, false);
  run_ = StartTestRun(wizard_.app, bridge_);
  if (run_ == nullptr) {
    // run_ is still null here, so another press passes the check at the top and tries again.
    EnableControl(kRunTestButton, true);
    ShowMessage(StringText(kTextRunThreadFailed), MessageIcon::kError);
    return;
  }
  runLives_ = true;
  page_.KeepUntilEnd(run_);
  ShowRunning(*this);
}

void PromptWindow::reject() { OnExit(); }

void PromptWindow::OnExit() {
  if (leaving_) return;
  if (runLives_) {
    run_->RequestStop();
    return;
  }
  // The call must be qualified: plain reject() is the override above, which calls OnExit again
  // without end.
  QDialog::reject();
}

void PromptWindow::OnBack() {
  if (leaving_ || runLives_) return;
  // accept() alone would read as going on; backRequested tells the two apart.
  page_.backRequested = 1;
  accept();
}

void PromptWindow::OnUploadResults() {
  if (leaving_) return;
  if (runLives_) {
    // No result file of a log still being written: stop, say so, and go on after a while,
    // the window painting meanwhile.
    run_->RequestStop();
    // The text must be set before leaving_, because SetText ignores the status line once that flag
    // is true.
    SetText(kStatusLine, StringText(kTextClosingSoon));
    leaving_ = true;
    leave_.start();
    return;
  }
  // Log and verdicts are handed over before the save, so this happens even when the save fails; a
  // later press hands them over again.
  SetCapturedLog(log_->bytes());
  SetCapturedVerdicts(verdicts_);
  ResultBody body;
  body.AddLog(log_->bytes());
  // Without a result file there is nothing to upload: the page stays, the message on its
  // status line, and "Upload results" may be pressed again once the disk has room.
  if (const std::optional<std::string> notSaved = SaveResultFile(body, wizard_.app.variables)) {
    ShowMessage(*notSaved, MessageIcon::kError);
    SetText(kStatusLine, *notSaved);
    return;
  }
  accept();
}

void PromptWindow::OnAbout() { ShowAboutBox(this); }

// An id that is neither the status line nor a push button is ignored, since the cast then gives
// null.
void PromptWindow::SetText(int id, std::string_view text) {
  if (id == kStatusLine) {
    // The page says it is closing: the run's end changes that no more.
    if (!leaving_) status_->setText(PageText(text));
  } else if (auto* button = qobject_cast<QPushButton*>(controls_.control(id))) {
    button->setText(PageText(text));
  }
}

void PromptWindow::EnableControl(int id, bool enabled) {
  QWidget* control = controls_.control(id);
  if (control == nullptr) return;
  if (!enabled) MoveFocusOff(*control, *log_);
  control->setEnabled(enabled);
}

void PromptWindow::ShowControl(int id, bool shown) {
  QWidget* control = controls_.control(id);
  if (control == nullptr) return;
  if (!shown) MoveFocusOff(*control, *log_);
  control->setVisible(shown);
}

void PromptWindow::SetLines(int id, const std::vector<std::string>& lines) {
  if (auto* list = dynamic_cast<VerdictList*>(controls_.control(id))) list->SetLines(lines);
}

void PromptWindow::OnVerdictChosen(int row) {
  // Row 0 is the count; a command that never started has no header in the log.
  if (row < 1 || static_cast<size_t>(row) > verdicts_.size()) return;
  // Row 1 is verdicts_[0], because row 0 holds the count.
  const Verdict& chosen = verdicts_[static_cast<size_t>(row) - 1];
  // Commands shown alike each have a header of their own, in order.
  const auto before = std::count_if(verdicts_.begin(), verdicts_.begin() + row - 1,
                                    [&](const Verdict& v) { return v.command == chosen.command; });
  // With commands a, b, a, row 3 chooses index 2; indexes 0 and 1 hold one equal command, so 1 is
  // passed on as the number of like headers before it. The header goes through LogDisplayText so
  // that it is compared in the form the log shows.
  const std::string header = StringText(kTextStartTesting) + chosen.command;
  log_->ScrollToLine(QString::fromStdU16String(LogDisplayText(header)), static_cast<int>(before));
}

void PromptWindow::ShowMessage(std::string_view text, MessageIcon icon) {
  ::ShowMessage(this, wizard_.captionText, std::string(text), icon);
}

void PromptWindow::Output(std::string_view bytes) { log_->Append(bytes); }

void PromptWindow::RunEnded(RunEnd end) {
  // The verdicts are stored first: ShowRunEnd is given them, and filling the list can change its
  // current row, which calls OnVerdictChosen. If leaving_ is set, the page still waits for its
  // timer.
  verdicts_ = run_->verdicts->verdicts();
  ShowRunEnd(*this, end, verdicts_);
  runLives_ = false;
  log_->Finish();
}
