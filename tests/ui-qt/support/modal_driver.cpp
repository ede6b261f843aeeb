/*
 * A 10 ms timer looks at the active modal widget and hands it to the next queued step once that
 * step's type test fits. Steps start strictly in the order they were queued, and next_ counts
 * those handed over. The timer fires only while an event loop runs, be it a dialog's own or the
 * one WaitUntil turns.
 */
#include "tests/ui-qt/support/modal_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPushButton>
#include <QThread>

ModalDriver::ModalDriver() {
  timer_.setInterval(10);
  QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
  timer_.start();
}

ModalDriver::~ModalDriver() {
  timer_.stop();
  EXPECT_TRUE(done()) << "steps left undone: " << steps_.size() - next_;
  while (QWidget* open = QApplication::activeModalWidget()) {
    if (auto* dialog = qobject_cast<QDialog*>(open)) {
      dialog->reject();
    } else {
      open->close();
    }
    QApplication::processEvents();
  }
}

ModalDriver& ModalDriver::Answer(QMessageBox::StandardButton button) {
  return Then<QMessageBox>([this, button](QMessageBox& box) {
    SeenMessage seen{box.windowTitle(), box.text(), box.icon(), {}, QMessageBox::NoButton};
    for (QAbstractButton* b : box.buttons()) seen.buttons.append(box.standardButton(b));
    if (box.defaultButton() != nullptr) seen.defaultButton = box.standardButton(box.defaultButton());
    messages_.push_back(seen);
    // A box lacking the asked-for button is rejected, so it can't stay open; it has been recorded
    // either way.
    if (QAbstractButton* answer = box.button(button)) {
      answer->click();
    } else {
      box.reject();
    }
  });
}

void ModalDriver::Poll() {
  if (done()) return;
  QWidget* modal = QApplication::activeModalWidget();
  if (modal == nullptr || !modal->isVisible() || modal == lastActedOn_) return;
  if (!steps_[next_].matches(modal)) return;
  // Keeps two steps in a row from acting on one window. The QPointer clears itself when the window
  // is destroyed, so a later window at the same address still counts as new.
  lastActedOn_ = modal;
  // Acted on from a timer of its own: an action that opens a window of its own waits in that
  // window's loop, where this poll must go on.
  QTimer::singleShot(0, modal, [act = steps_[next_++].act, target = QPointer<QWidget>(modal)] {
    if (target) act(target);
  });
}

bool WaitUntil(const std::function<bool()>& condition, int millis) {
  const QDeadlineTimer deadline(millis);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return true;
}
