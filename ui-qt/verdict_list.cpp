/*
 * A list whose lines are replaced as a whole; uniform item sizes let Qt measure one row and reuse
 * the result.
 */
#include "ui-qt/verdict_list.h"

VerdictList::VerdictList(QWidget* parent) : QListWidget(parent) {
  setAccessibleName(QStringLiteral("Test verdicts"));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setUniformItemSizes(true);
}

void VerdictList::SetLines(const std::vector<std::string>& lines) {
  clear();
  for (const std::string& line : lines) addItem(QString::fromStdString(line));
}
