/*
 * Small helpers for page windows: flags, focus, text conversion and the modal run.
 */
#include "ui-qt/page_style.h"

#include <QDialog>
#include <QWidget>

void SetPageWindowStyle(QWidget& window) {
  window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                        Qt::WindowCloseButtonHint);
}

void MoveFocusOff(QWidget& control, QWidget& rest) {
  // Focus that is elsewhere in the window stays where it is.
  if (control.window()->focusWidget() == &control) rest.setFocus();
}

QString PageText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Closing the window counts as a rejection and gives 2.
int RunPageWindow(QDialog& window) { return window.exec() == QDialog::Accepted ? 1 : 2; }
