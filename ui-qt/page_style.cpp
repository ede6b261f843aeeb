#include "ui-qt/page_style.h"

#include <QWidget>

#include "script/deployment.h"

void SetPageWindowStyle(QWidget& window) {
  window.setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                        Qt::WindowCloseButtonHint);
}

void MoveFocusOff(QWidget& control, QWidget& rest) {
  if (control.window()->focusWidget() == &control) rest.setFocus();
}

QString PageText(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

std::string ContactSentence() {
  // The telephone number stays on one line: its blanks are no-break spaces.
  std::string phone;
  for (const char c : std::string_view(deployment::kSupportPhone)) phone += c == ' ' ? "\xC2\xA0" : std::string(1, c);
  return std::string("Stop test and contact us by ") + deployment::kSupportMailbox + "; " + phone + " for any concern.";
}
