/*
 * Joins a scalable picture and a 32-pixel one in a single QIcon.
 */
#include "ui-qt/wizard_icon.h"

QIcon ApplicationIcon() {
  QIcon icon(QStringLiteral(":/icons/qv3nd.svg"));
  icon.addFile(QStringLiteral(":/icons/qv3nd-32.png"), QSize(32, 32));
  return icon;
}
