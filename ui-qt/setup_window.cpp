#include "ui-qt/setup_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include "runner/process_texts.h"
#include "script/zentrik_app.h"
#include "ui-qt/about_box.h"
#include "ui-qt/dialog_layout.h"
#include "ui-qt/message_box.h"
#include "ui-qt/page_style.h"
#include "ui-qt/wizard_icon.h"
#include "wizard/fetch_failure_text.h"
#include "wizard/page_objects.h"
#include "wizard/wizard_app.h"

namespace {

// The system's file dialog over `owner`, starting at `initialName` with the one filter
// `mask`; the chosen full path, or nothing when the user cancels. The chosen file's folder
// must exist: a path into a missing folder is told (with `caption`) and the dialog shows again.
std::optional<std::string> ChooseFile(QWidget* owner, const std::string& caption, const std::string& initialName,
                                      const char* mask, QFileDialog::FileMode mode) {
  QFileDialog dialog(owner);
  dialog.setFileMode(mode);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilter(QStringLiteral("%1 (%1)").arg(QString::fromLatin1(mask)));
  dialog.selectFile(PageText(initialName));
  for (;;) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().front();
    const QDir folder = QFileInfo(chosen).absoluteDir();
    if (folder.exists()) return chosen.toStdString();
    ShowMessage(owner, caption, "The folder '" + folder.path().toStdString() + "' does not exist.",
                MessageIcon::kError);
  }
}

// The width the hint line has for its text in the dialog font.
int HintRoom(const QLineEdit& hint) { return hint.width() - 2 * QFontMetrics(DialogFont()).averageCharWidth(); }

// Shows `text` in the hint line, in a smaller font when the dialog font would cut it.
void ShowHint(QLineEdit& hint, const QString& text) {
  QFont font = DialogFont();
  const int room = HintRoom(hint);
  while (font.pointSizeF() > 6.5 && QFontMetrics(font).horizontalAdvance(text) > room) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
  }
  hint.setFont(font);
  hint.setText(text);
  hint.setCursorPosition(0);
  hint.setToolTip(text);
}

// Tells in the hint line that the fetch from `address` failed and which local script runs
// instead. A path too long for the line loses its middle there; the tooltip keeps the whole
// text, the address included.
void ShowFetchFailure(QLineEdit& hint, const QString& address, const QString& localScript, const std::string& reason) {
  const FetchFailureText words = FetchFailureWords(reason);
  const QString before = PageText(words.before);
  const QString after = PageText(words.after);
  const QString why = reason.empty() ? QString() : QStringLiteral(" (%1)").arg(PageText(reason));
  ShowHint(hint, before + localScript + after);
  const QFontMetrics metrics(hint.font());
  const int pathRoom = HintRoom(hint) - metrics.horizontalAdvance(before + after);
  hint.setText(before + metrics.elidedText(localScript, Qt::ElideMiddle, pathRoom) + after);
  hint.setCursorPosition(0);
  hint.setToolTip(QStringLiteral("The script at %1 could not be fetched%2; the local script '%3' is used instead.")
                      .arg(address, why, localScript));
}

// What a window that waits for its fetch still takes: Esc, the close box and the Exit
// button, which end the page and the fetch.
bool StillTaken(const QObject* watched, const QEvent* event) {
  switch (event->type()) {
    case QEvent::Close:
      return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
      return static_cast<const QKeyEvent*>(event)->key() == Qt::Key_Escape;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
      return watched->objectName() == QString::number(kExitButton);
    default:
      return false;
  }
}

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}

}  // namespace

SetupWindow::SetupWindow(WizardApp& wizard, CZentrik_Setup& page)
    : wizard_(wizard),
      page_(page),
      controls_(*this, SetupTemplate()),
      hint_(controls_.as<QLineEdit>(kHintLine)),
      fullAddress_(controls_.as<QCheckBox>(kFullAddressBox)),
      bridge_(std::make_shared<WindowBridge>(*this, nullptr, nullptr, static_cast<FetchObserver*>(this))),
      flow_(wizard.app, *this, true) {
  SetPageWindowStyle(*this);
  setWindowIcon(ApplicationIcon());
  connect(controls_.as<QPushButton>(kOkButton), &QPushButton::clicked, this, &SetupWindow::OnRunTest);
  connect(controls_.as<QPushButton>(kExitButton), &QPushButton::clicked, this, &QDialog::reject);
  connect(controls_.as<QPushButton>(kAboutButton), &QPushButton::clicked, this, [this] { ShowAboutBox(this); });
  connect(controls_.as<QPushButton>(kBrowseOutputButton), &QPushButton::clicked, this, &SetupWindow::OnBrowseOutput);
  connect(controls_.as<QPushButton>(kBrowseScriptButton), &QPushButton::clicked, this, &SetupWindow::OnBrowseScript);
  OnInitDialog();
}

SetupWindow::~SetupWindow() {
  bridge_->Detach();
  SetBusy(false);
}

void SetupWindow::OnInitDialog() {
  SetupFields fields;
  const bool ready = FillFromScript(wizard_.app, wizard_.app.scriptPath, fields);
  fields.outputPath = wizard_.app.resultPath;
  fields.scriptPath = wizard_.app.scriptPath;
  Edit(kOutputPathField)->setText(PageText(fields.outputPath));
  Edit(kScriptPathField)->setText(PageText(fields.scriptPath));
  Edit(kAccountField)->setText(PageText(fields.account));
  Edit(kDomainField)->setText(PageText(fields.domain));
  Edit(kPasswordField)->setText(PageText(fields.password));
  fullAddress_->setChecked(fields.useFullAddress);
  ShowHint(*hint_, QString::fromUtf8(SetupHint(ready)));
  Edit(kOutputPathField)->setFocus();
}

QLineEdit* SetupWindow::Edit(int id) const { return controls_.as<QLineEdit>(id); }

SetupFields SetupWindow::Fields() const {
  const auto text = [this](int id) { return Edit(id)->text().toStdString(); };
  return SetupFields{text(kOutputPathField), text(kScriptPathField), text(kAccountField),
                     text(kDomainField),     text(kPasswordField),   fullAddress_->isChecked()};
}

void SetupWindow::ShowScriptPath(const std::string& path) { Edit(kScriptPathField)->setText(PageText(path)); }

void SetupWindow::ShowFetchFailure(const std::string& address, const std::string& localScript,
                                   const std::string& reason) {
  ::ShowFetchFailure(*hint_, PageText(address), PageText(localScript), reason);
}

void SetupWindow::ShowFilled(const SetupFields& fields) {
  // An empty field shows what the script filled in; a typed one keeps all the user typed.
  const auto showFilled = [this](int id, const std::string& value) {
    if (Edit(id)->text().isEmpty()) Edit(id)->setText(PageText(value));
  };
  showFilled(kAccountField, fields.account);
  showFilled(kDomainField, fields.domain);
  showFilled(kPasswordField, fields.password);
}

void SetupWindow::ShowMessage(const SetupMessage& message) {
  ::ShowMessage(this, wizard_.captionText, message.text, message.icon);
  switch (message.focus) {
    case SetupField::kAccount:
      return Edit(kAccountField)->setFocus();
    case SetupField::kDomain:
      return Edit(kDomainField)->setFocus();
    case SetupField::kPassword:
      return Edit(kPasswordField)->setFocus();
    case SetupField::kOutputPath:
      return Edit(kOutputPathField)->setFocus();
    case SetupField::kNone:
      return;
  }
}

bool SetupWindow::AskConsent(const std::string& origin, const std::vector<std::string>& lines) {
  return AskYesNo(this, wizard_.captionText, ConsentQuestion(origin, lines));
}

void SetupWindow::OnRunTest() {
  if (busy_) return;
  Go(flow_.RunTest(bridge_));
}

void SetupWindow::Go(SetupFlow::Step step) {
  switch (step) {
    case SetupFlow::Step::kFetching:
      page_.KeepUntilEnd(flow_.fetch());
      SetBusy(true);
      return;
    case SetupFlow::Step::kStays:
      return;
    case SetupFlow::Step::kReady:
      accept();
      return;
  }
}

void SetupWindow::FetchEnded(bool arrived, bool stopped) {
  SetBusy(false);
  // A stopped fetch ended the page already.
  if (!stopped) Go(flow_.FetchEnded(arrived));
}

void SetupWindow::done(int result) {
  if (flow_.fetching()) {
    flow_.StopFetch();
    SetBusy(false);
  }
  QDialog::done(result);
}

void SetupWindow::SetBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qApp->installEventFilter(this);
  } else {
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
  }
}

bool SetupWindow::eventFilter(QObject* watched, QEvent* event) {
  // While the fetch runs, input to this window and its dialogs is dropped but for what ends
  // the page.
  if (busy_ && IsInput(event->type()) && watched->isWidgetType() && !StillTaken(watched, event)) {
    const QWidget* widget = static_cast<QWidget*>(watched);
    if (widget == this || isAncestorOf(widget)) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void SetupWindow::OnBrowseOutput() {
  if (const auto chosen =
          ChooseFile(this, wizard_.captionText, wizard_.app.resultPath, "*.out", QFileDialog::AnyFile)) {
    Edit(kOutputPathField)->setText(PageText(*chosen));
    SetOutputPath(*chosen);
  }
}

void SetupWindow::OnBrowseScript() {
  if (const auto chosen =
          ChooseFile(this, wizard_.captionText, wizard_.app.scriptPath, "*.conf", QFileDialog::ExistingFile)) {
    Edit(kScriptPathField)->setText(PageText(*chosen));
    SetChosenScriptPath(*chosen);
  }
}
