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

#include "ui-qt/dialog_layout.h"
#include "ui-qt/message_box.h"
#include "ui-qt/page_style.h"
#include "wizard/fetch_failure_text.h"
#include "wizard/wizard_app.h"

namespace {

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
    : PageWindow(SetupTemplate(), wizard.captionText),
      hint_(controls().as<QLineEdit>(kHintLine)),
      controller_(page, *this, *this, *this),
      bridge_(std::make_shared<WindowBridge>(*this, nullptr, nullptr, &controller_)) {
  ConnectButtons([this](int id) { controller_.Press(id); });
  controller_.Start(bridge_);
  Edit(kOutputPathField)->setFocus();
}

SetupWindow::~SetupWindow() {
  bridge_->Detach();
  SetBusy(false);
}

void SetupWindow::done(int result) {
  controller_.PageEnds();
  QDialog::done(result);
}

void SetupWindow::SetText(int id, std::string_view text) {
  if (id == kHintLine) return ShowHint(*hint_, PageText(text));
  PageWindow::SetText(id, text);
}

std::optional<std::string> SetupWindow::ChooseFile(const std::string& initialName, const char* mask,
                                                   bool fileMustExist) {
  QFileDialog dialog(this);
  dialog.setFileMode(fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setNameFilter(QStringLiteral("%1 (%1)").arg(QString::fromLatin1(mask)));
  dialog.selectFile(PageText(initialName));
  for (;;) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().front();
    const QDir folder = QFileInfo(chosen).absoluteDir();
    if (folder.exists()) return chosen.toStdString();
    ShowMessage("The folder '" + folder.path().toStdString() + "' does not exist.", MessageIcon::kError);
  }
}

bool SetupWindow::AskYesNo(const std::string& question) { return ::AskYesNo(this, caption(), question); }

void SetupWindow::ShowFetchFailure(const std::string& address, const std::string& localScript,
                                   const std::string& reason) {
  ::ShowFetchFailure(*hint_, PageText(address), PageText(localScript), reason);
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
