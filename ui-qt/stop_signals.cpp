#include "ui-qt/stop_signals.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include "platform/signals.h"

void CloseWindowsOnStopSignals(QObject& owner) {
  platform::CatchStopSignals();
  auto* watch = new QTimer(&owner);
  QObject::connect(watch, &QTimer::timeout, [] {
    if (!platform::StopRequestedBySignal()) return;
    // The flag stays set, so a window that opens after these (the next page) closes too.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* window = qobject_cast<QDialog*>(widget); window != nullptr && window->isVisible()) {
        window->done(QDialog::Rejected);
      }
    }
  });
  // Twice per tenth of a second, so that a window closes within one.
  watch->start(50);
}
