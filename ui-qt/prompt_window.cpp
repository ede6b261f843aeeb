#include "ui-qt/prompt_window.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "report/result_file.h"
#include "runner/process_texts.h"
#include "runner/run_controller.h"
#include "script/zentrik_app.h"
#include "texts/string_table.h"
#include "ui-qt/about_box.h"
#include "ui-qt/dialog_layout.h"
#include "ui-qt/log_view.h"
#include "ui-qt/message_box.h"
#include "ui-qt/page_style.h"
#include "ui-qt/prompt_page.h"
#include "ui-qt/wizard_app.h"
#include "ui-qt/wizard_icon.h"

namespace {

std::string NotesText() { return "Press \"Upload results\" for testing result uploading. " + ContactSentence(); }

}  // namespace

PromptWindow::PromptWindow(WizardApp& wizard, CZentrik_Prompt& page) : wizard_(wizard), page_(page) {
  BuildControls();
  OnInitDialog();
}

PromptWindow::~PromptWindow() { link_->Detach(); }

void PromptWindow::BuildControls() {
  setWindowTitle(QStringLiteral("Corvane connect testing"));
  SetPageWindowStyle(*this);
  auto* layout = new DialogLayout(*this, QSize(321, 207));
  const auto button = [this, layout](int id, const char* text, const QRect& units, unsigned anchor) {
    auto* made = new QPushButton(QString::fromUtf8(text), this);
    layout->Place(made, units, anchor);
    controls_[id] = made;
    return made;
  };
  QPushButton* runTest = button(kRunTestButton, "Run Test", QRect(30, 159, 45, 27), kBottom);
  QPushButton* upload = button(kUploadResultsButton, "Upload results", QRect(77, 159, 51, 27), kBottom);
  QPushButton* back = button(kBackButton, "Back", QRect(133, 167, 39, 16), kBottom);
  QPushButton* exit = button(kExitButton, "Exit", QRect(179, 167, 57, 16), kBottom | kRight);
  QPushButton* about = button(kAboutButton, "About...", QRect(242, 166, 47, 16), kBottom | kRight);
  status_ = new QLabel(QStringLiteral("Testing LOG :"), this);
  status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->Place(status_, QRect(34, 7, 253, 8), kGrowWidth);
  log_ = new LogView(this);
  log_->setAccessibleName(QStringLiteral("Testing LOG"));
  status_->setBuddy(log_);
  layout->Place(log_, QRect(30, 20, 261, 120), kGrow);
  auto* notesFrame = new QGroupBox(QStringLiteral("[ Notes ]"), this);
  notesFrame->setAlignment(Qt::AlignHCenter);
  layout->Place(notesFrame, QRect(131, 149, 163, 47), kBottom | kRight);
  auto* notesText = new QLabel(PageText(NotesText()), this);
  notesText->setWordWrap(true);
  notesText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->Place(notesText, QRect(138, 159, 153, 35), kBottom | kRight);
  controls_[kStatusLine] = status_;
  controls_[kLogWindow] = log_;
  controls_[kNotesFrame] = notesFrame;
  controls_[kNotesText] = notesText;
  for (const auto& [id, control] : controls_) control->setObjectName(QString::number(id));
  notesFrame->hide();
  notesText->hide();

  connect(runTest, &QPushButton::clicked, this, &PromptWindow::OnRunTest);
  connect(upload, &QPushButton::clicked, this, &PromptWindow::OnUploadResults);
  connect(back, &QPushButton::clicked, this, &PromptWindow::OnBack);
  connect(exit, &QPushButton::clicked, this, &PromptWindow::OnExit);
  connect(about, &QPushButton::clicked, this, &PromptWindow::OnAbout);
  leave_.setSingleShot(true);
  leave_.setInterval(kLeaveMillis);
  connect(&leave_, &QTimer::timeout, this, &QDialog::accept);
}

void PromptWindow::OnInitDialog() {
  setWindowIcon(ApplicationIcon());
  page_.backRequested = 0;
  SetStatusLine(StringText(kTextRunPageHint));
  EnableControl(kUploadResultsButton, false);
  Control(kRunTestButton)->setFocus();
}

QWidget* PromptWindow::Control(int id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() ? nullptr : found->second;
}

void PromptWindow::OnRunTest() {
  // One run per visit: the button goes at once, before the run's own update arrives.
  if (run_ != nullptr || leaving_) return;
  EnableControl(kRunTestButton, false);
  run_ = StartTestRun(wizard_.app, link_);
  if (run_ == nullptr) {
    EnableControl(kRunTestButton, true);
    ShowMessage(this, wizard_.captionText, StringText(kTextRunThreadFailed), MessageIcon::kError);
    return;
  }
  runLives_ = true;
  page_.KeepUntilEnd(run_);
}

void PromptWindow::reject() { OnExit(); }

void PromptWindow::OnExit() {
  if (leaving_) return;
  if (runLives_) {
    run_->stopRequested = true;
    return;
  }
  QDialog::reject();
}

void PromptWindow::OnBack() {
  if (leaving_ || runLives_) return;
  page_.backRequested = 1;
  accept();
}

void PromptWindow::OnUploadResults() {
  if (leaving_) return;
  if (runLives_) {
    // No result file of a log still being written: stop, say so, and go on after a while,
    // the window painting meanwhile.
    run_->stopRequested = true;
    SetStatusLine(StringText(kTextClosingSoon));
    leaving_ = true;
    leave_.start();
    return;
  }
  const std::string& log = log_->bytes();
  SetCapturedLog(log);
  const std::string path = OutputPath();
  if (WriteResultFile(path, WithoutCrBeforeLf(log), wizard_.app.variables) == 0) {
    ShowMessage(this, wizard_.captionText, std::string(StringText(kTextResultNotSaved)) + " '" + path + "'",
                MessageIcon::kError);
  }
  accept();
}

void PromptWindow::OnAbout() { ShowAboutBox(this); }

void PromptWindow::AppendToLog(std::string_view text) { log_->Append(text); }

void PromptWindow::SetStatusLine(std::string_view text) {
  if (!leaving_) status_->setText(PageText(text));
}

void PromptWindow::EnableControl(int id, bool enabled) {
  QWidget* control = Control(id);
  if (control == nullptr) return;
  if (!enabled) MoveFocusOff(*control, *log_);
  control->setEnabled(enabled);
}

void PromptWindow::ShowControl(int id, bool shown) {
  QWidget* control = Control(id);
  if (control == nullptr) return;
  if (!shown) MoveFocusOff(*control, *log_);
  control->setVisible(shown);
}

void PromptWindow::SetCaption(int id, std::string_view text) {
  if (auto* button = qobject_cast<QPushButton*>(Control(id))) button->setText(PageText(text));
}

void PromptWindow::RunEnded(RunEnd) {
  runLives_ = false;
  log_->Finish();
}
