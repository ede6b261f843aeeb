#include "ui-qt/page_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "ui-qt/about_box.h"
#include "ui-qt/message_box.h"
#include "ui-qt/page_style.h"
#include "ui-qt/verdict_list.h"
#include "ui-qt/wizard_icon.h"

PageWindow::PageWindow(const PageTemplate& page, std::string caption)
    : page_(page), controls_(*this, page), caption_(std::move(caption)) {
  SetPageWindowStyle(*this);
  setWindowIcon(ApplicationIcon());
}

void PageWindow::ConnectButtons(const std::function<void(int)>& press) {
  for (const ControlTemplate& item : page_.controls) {
    if (auto* button = qobject_cast<QPushButton*>(controls_.control(item.id))) {
      connect(button, &QPushButton::clicked, this, [press, id = item.id] { press(id); });
    }
  }
}

void PageWindow::SetText(int id, std::string_view text) {
  QWidget* control = controls_.control(id);
  if (auto* label = qobject_cast<QLabel*>(control)) {
    label->setText(PageText(text));
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(PageText(text));
  } else if (auto* button = qobject_cast<QPushButton*>(control)) {
    button->setText(PageText(text));
  }
}

void PageWindow::EnableControl(int id, bool enabled) {
  QWidget* control = controls_.control(id);
  if (control == nullptr) return;
  if (!enabled) MoveFocusOff(*control);
  control->setEnabled(enabled);
}

void PageWindow::ShowControl(int id, bool shown) {
  QWidget* control = controls_.control(id);
  if (control == nullptr) return;
  if (!shown) MoveFocusOff(*control);
  control->setVisible(shown);
}

void PageWindow::SetLines(int id, const std::vector<std::string>& lines) {
  if (auto* list = dynamic_cast<VerdictList*>(controls_.control(id))) list->SetLines(lines);
}

void PageWindow::ShowMessage(std::string_view text, MessageIcon icon) {
  ::ShowMessage(this, caption_, std::string(text), icon);
}

void PageWindow::EndPage(int result) { done(result == 1 ? Accepted : Rejected); }

void PageWindow::ShowAbout() { ShowAboutBox(this); }

void PageWindow::StartTimer(unsigned millis, std::function<void()> then) {
  QTimer::singleShot(static_cast<int>(millis), this, std::move(then));
}

void PageWindow::MoveFocusOff(QWidget& control) {
  if (QWidget* rest = controls_.control(focusFallback_)) ::MoveFocusOff(control, *rest);
}
