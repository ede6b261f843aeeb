#include "ui-qt/message_box.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>

namespace {

// Beside its caption, a window's title bar holds the window manager's icon and its minimise,
// maximise and close boxes: about this much in all.
constexpr int kTitleBarButtonsRoom = 160;

// Makes `box` wide enough for the window manager to show its whole caption, which it draws in
// a bold face of about the application's font; a message box would otherwise be only as wide
// as its text. Never wider than the screen.
void RoomForCaption(QMessageBox& box) {
  QFont titleFont = box.font();
  titleFont.setBold(true);
  int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + kTitleBarButtonsRoom;
  if (const QScreen* screen = box.screen()) width = std::min(width, screen->availableGeometry().width());
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), grid->rowCount(), 0, 1,
                  grid->columnCount());
  }
}

QMessageBox::Icon BoxIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kError:
      return QMessageBox::Critical;
    case MessageIcon::kInformation:
      return QMessageBox::Information;
    case MessageIcon::kNone:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void ShowMessage(QWidget* owner, const std::string& caption, const std::string& text, MessageIcon icon) {
  QMessageBox box(BoxIcon(icon), QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::Ok, owner);
  box.setTextFormat(Qt::PlainText);
  RoomForCaption(box);
  box.exec();
}

bool AskYesNo(QWidget* owner, const std::string& caption, const std::string& text) {
  QMessageBox box(QMessageBox::Question, QString::fromStdString(caption), QString::fromStdString(text),
                  QMessageBox::Yes | QMessageBox::No, owner);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  box.setEscapeButton(QMessageBox::No);
  RoomForCaption(box);
  return box.exec() == QMessageBox::Yes;
}
