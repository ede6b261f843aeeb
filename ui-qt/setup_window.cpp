#include "ui-qt/setup_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <thread>

#include "runner/command_consent.h"
#include "runner/process_texts.h"
#include "script/zentrik_app.h"
#include "ui-qt/about_box.h"
#include "ui-qt/dialog_layout.h"
#include "ui-qt/message_box.h"
#include "ui-qt/page_style.h"
#include "ui-qt/wizard_app.h"
#include "ui-qt/wizard_icon.h"

namespace {

std::string CautionsText() {
  return "For status tracking, information such as network, browser and mail related setting will be gathered "
         "and uploaded to Corvane. " +
         ContactSentence();
}

QLineEdit* NewEdit(QWidget* window, const char* id) {
  auto* edit = new QLineEdit(window);
  edit->setObjectName(QString::fromLatin1(id));
  return edit;
}

QPushButton* NewButton(QWidget* window, const char* id, const char* text) {
  auto* button = new QPushButton(QString::fromUtf8(text), window);
  button->setObjectName(QString::fromLatin1(id));
  return button;
}

// A label named by its text; with a field, the label names that field for a screen reader.
QLabel* NewLabel(QWidget* window, const QString& text, QWidget* field = nullptr) {
  auto* label = new QLabel(text, window);
  label->setObjectName(text);
  if (field != nullptr) {
    label->setBuddy(field);
    field->setAccessibleName(text.trimmed());
  }
  return label;
}

// A frame drawn behind the controls it surrounds, which stay reachable through it.
QGroupBox* NewFrame(QWidget* window, const char* title) {
  auto* frame = new QGroupBox(QString::fromUtf8(title), window);
  frame->setObjectName(frame->title());
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  return frame;
}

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
void ShowFetchFailure(QLineEdit& hint, const QString& address, const QString& localScript) {
  const QString before = QStringLiteral("The script could not be fetched; the local script '");
  const QString after = QStringLiteral("' is used instead.");
  ShowHint(hint, before + localScript + after);
  const QFontMetrics metrics(hint.font());
  const int pathRoom = HintRoom(hint) - metrics.horizontalAdvance(before + after);
  hint.setText(before + metrics.elidedText(localScript, Qt::ElideMiddle, pathRoom) + after);
  hint.setCursorPosition(0);
  hint.setToolTip(QStringLiteral("The script at %1 could not be fetched; the local script '%2' is used instead.")
                      .arg(address, localScript));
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

SetupWindow::SetupWindow(WizardApp& wizard) : wizard_(wizard) {
  setWindowTitle(QString::fromUtf8("Connection capability and speed test for Corvane"));
  SetPageWindowStyle(*this);
  setWindowIcon(ApplicationIcon());
  BuildControls();
  OnInitDialog();
}

void SetupWindow::BuildControls() {
  // Nothing on this page grows: resized, the page keeps every control at its template place,
  // the fields, their buttons and the notes together.
  auto* layout = new DialogLayout(*this, QSize(321, 207));
  outputPath_ = NewEdit(this, "1001");
  account_ = NewEdit(this, "1000");
  domain_ = NewEdit(this, "1002");
  password_ = NewEdit(this, "1003");
  password_->setEchoMode(QLineEdit::Password);
  runTest_ = NewButton(this, "1", "Run Test");
  runTest_->setDefault(true);
  QPushButton* exit = NewButton(this, "2", "Exit !");
  QPushButton* about = NewButton(this, "57670", "About...");
  layout->Place(outputPath_, QRect(81, 70, 155, 12));
  layout->Place(account_, QRect(82, 21, 69, 12));
  layout->Place(domain_, QRect(164, 21, 106, 12));
  layout->Place(password_, QRect(82, 35, 69, 12));
  layout->Place(runTest_, QRect(82, 117, 50, 16));
  layout->Place(exit, QRect(135, 117, 50, 16));
  layout->Place(about, QRect(224, 117, 46, 16));
  layout->Place(NewLabel(this, QStringLiteral("Output Path"), outputPath_), QRect(37, 69, 43, 11));
  layout->Place(NewLabel(this, QStringLiteral("Account"), account_), QRect(42, 23, 27, 8));
  // "@" heard alone says nothing: the domain field has a name of its own.
  layout->Place(NewLabel(this, QStringLiteral("@")), QRect(153, 22, 8, 8));
  domain_->setAccessibleName(QStringLiteral("Mail domain"));
  layout->Place(NewLabel(this, QStringLiteral("Password"), password_), QRect(42, 36, 30, 8));
  QGroupBox* cautionsFrame = NewFrame(this, "[ Cautions ]");
  layout->Place(cautionsFrame, QRect(25, 148, 260, 45));
  QLabel* cautions = NewLabel(this, PageText(CautionsText()));
  cautions->setObjectName(QStringLiteral("cautions"));
  cautions->setWordWrap(true);
  layout->Place(cautions, QRect(36, 160, 245, 30));
  QGroupBox* accountFrame = NewFrame(this, "Please enter your test email account and password");
  layout->Place(accountFrame, QRect(25, 7, 263, 83));
  QPushButton* browseOutput = NewButton(this, "1011", "browse...");
  browseOutput->setAccessibleName(QStringLiteral("browse... Output Path"));
  layout->Place(browseOutput, QRect(242, 69, 37, 14));
  scriptPath_ = NewEdit(this, "1004");
  layout->Place(scriptPath_, QRect(82, 99, 155, 12));
  layout->Place(NewLabel(this, QStringLiteral("Config Path"), scriptPath_), QRect(41, 99, 37, 8));
  QPushButton* browseScript = NewButton(this, "1012", "browse...");
  browseScript->setAccessibleName(QStringLiteral("browse... Config Path"));
  layout->Place(browseScript, QRect(242, 98, 37, 14));
  hint_ = NewEdit(this, "1014");
  hint_->setReadOnly(true);
  hint_->setAlignment(Qt::AlignCenter);
  hint_->setFocusPolicy(Qt::NoFocus);
  hint_->setAccessibleName(QStringLiteral("Hint"));
  layout->Place(hint_, QRect(25, 135, 259, 12));
  fullAddress_ = new QCheckBox(QStringLiteral("treat complete email address as login account"), this);
  fullAddress_->setObjectName(QStringLiteral("1021"));
  layout->Place(fullAddress_, QRect(82, 49, 196, 10));
  // The note under the box explains it; the box's name stays its own text.
  QLabel* fullAddressNote = NewLabel(this, QStringLiteral(" (Please mark on If you are current Corvane customer)"));
  layout->Place(fullAddressNote, QRect(89, 58, 171, 8));
  fullAddress_->setAccessibleDescription(fullAddressNote->text().trimmed());
  // The frames lie behind what they surround.
  accountFrame->lower();
  cautionsFrame->lower();

  connect(runTest_, &QPushButton::clicked, this, &SetupWindow::OnRunTest);
  connect(exit, &QPushButton::clicked, this, &QDialog::reject);
  connect(about, &QPushButton::clicked, this, [this] { ShowAboutBox(this); });
  connect(browseOutput, &QPushButton::clicked, this, &SetupWindow::OnBrowseOutput);
  connect(browseScript, &QPushButton::clicked, this, &SetupWindow::OnBrowseScript);
}

void SetupWindow::OnInitDialog() {
  SetupFields fields;
  const bool ready = FillFromScript(wizard_.app, wizard_.app.scriptPath, fields);
  fields.outputPath = wizard_.app.resultPath;
  fields.scriptPath = wizard_.app.scriptPath;
  ShowFields(fields);
  ShowHint(*hint_, QString::fromUtf8(SetupHint(ready)));
  outputPath_->setFocus();
}

SetupFields SetupWindow::ReadFields() const {
  return SetupFields{outputPath_->text().toStdString(), scriptPath_->text().toStdString(),
                     account_->text().toStdString(),    domain_->text().toStdString(),
                     password_->text().toStdString(),   fullAddress_->isChecked()};
}

void SetupWindow::ShowFields(const SetupFields& fields) {
  outputPath_->setText(PageText(fields.outputPath));
  scriptPath_->setText(PageText(fields.scriptPath));
  account_->setText(PageText(fields.account));
  domain_->setText(PageText(fields.domain));
  password_->setText(PageText(fields.password));
  fullAddress_->setChecked(fields.useFullAddress);
}

QLineEdit* SetupWindow::FieldOf(SetupField field) const {
  switch (field) {
    case SetupField::kAccount:
      return account_;
    case SetupField::kDomain:
      return domain_;
    case SetupField::kPassword:
      return password_;
    case SetupField::kOutputPath:
      return outputPath_;
    case SetupField::kNone:
      break;
  }
  return nullptr;
}

void SetupWindow::OnRunTest() {
  if (busy_) return;
  SetupFields fields = ReadFields();
  const ScriptSource source = ChooseScriptSource(wizard_.app, fields.scriptPath);
  if (source.fetch) {
    const bool fetched = FetchWhileBusy(source.chosen);
    fields.scriptPath = wizard_.app.scriptPath;
    scriptPath_->setText(PageText(fields.scriptPath));
    if (!fetched) {
      ShowFetchFailure(*hint_, PageText(source.chosen), PageText(wizard_.app.scriptPath));
    }
  }
  const std::optional<SetupMessage> stop = PrepareRun(wizard_.app, source.file, fields);
  // An empty field shows what the script filled in; a typed one keeps all the user typed.
  const auto showFilled = [](QLineEdit* edit, const std::string& value) {
    if (edit->text().isEmpty()) edit->setText(PageText(value));
  };
  showFilled(account_, fields.account);
  showFilled(domain_, fields.domain);
  showFilled(password_, fields.password);
  if (stop) {
    ShowMessage(this, wizard_.captionText, stop->text, stop->icon);
    if (QLineEdit* field = FieldOf(stop->focus)) field->setFocus();
    return;
  }
  AskConsent();
  accept();
}

bool SetupWindow::FetchWhileBusy(const std::string& address) {
  busy_ = true;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  qApp->installEventFilter(this);
  QEventLoop wait;
  bool fetched = false;
  std::thread fetch([&] {
    fetched = FetchScript(wizard_.app, address);
    QMetaObject::invokeMethod(&wait, &QEventLoop::quit, Qt::QueuedConnection);
  });
  wait.exec();
  fetch.join();
  qApp->removeEventFilter(this);
  QApplication::restoreOverrideCursor();
  busy_ = false;
  return fetched;
}

bool SetupWindow::eventFilter(QObject* watched, QEvent* event) {
  // While the fetch runs, input to this window and its dialogs is dropped.
  if (busy_ && IsInput(event->type()) && watched->isWidgetType()) {
    const QWidget* widget = static_cast<QWidget*>(watched);
    if (widget == this || isAncestorOf(widget)) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void SetupWindow::AskConsent() {
  const std::vector<std::string> lines = ConsentQuestionLines(wizard_.app);
  if (lines.empty()) return;
  std::string question = "The test script fetched from " + ChosenScriptPath() +
                         " wants to run commands of its own or to send the report elsewhere:\n\n";
  for (const std::string& line : lines) question += "    " + line + "\n";
  question +=
      "\nRun these commands and keep these settings? With \"No\" they are left out, and the rest of the "
      "script runs.";
  if (!AskYesNo(this, wizard_.captionText, question)) LeaveOutForeign(wizard_.app);
}

void SetupWindow::OnBrowseOutput() {
  if (const auto chosen =
          ChooseFile(this, wizard_.captionText, wizard_.app.resultPath, "*.out", QFileDialog::AnyFile)) {
    outputPath_->setText(PageText(*chosen));
    SetOutputPath(*chosen);
  }
}

void SetupWindow::OnBrowseScript() {
  if (const auto chosen =
          ChooseFile(this, wizard_.captionText, wizard_.app.scriptPath, "*.conf", QFileDialog::ExistingFile)) {
    scriptPath_->setText(PageText(*chosen));
    SetChosenScriptPath(*chosen);
  }
}
