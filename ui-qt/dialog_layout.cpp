#include "ui-qt/dialog_layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace {

// The rounded value of value × numerator ÷ denominator, as the template conversion takes it.
int Scale(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  return static_cast<int>((product >= 0 ? product + denominator / 2 : product - denominator / 2) / denominator);
}

// A one-line label or check box, whose text runs to the right: the font's glyphs may need
// more room than the template gave.
bool RunsRight(const QWidget* control) {
  if (const auto* label = qobject_cast<const QLabel*>(control)) return !label->wordWrap() && label->pixmap().isNull();
  return qobject_cast<const QCheckBox*>(control) != nullptr;
}

}  // namespace

QFont DialogFont() {
  QFont font = QApplication::font();
  font.setPointSize(9);
  return font;
}

DialogUnits::DialogUnits(const QFont& font) {
  const QFontMetrics metrics(font);
  // The average width of the 52 Latin letters, rounded to a whole pixel.
  const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  baseWidth_ = (letters / 26 + 1) / 2;
  baseHeight_ = metrics.height();
}

QRect DialogUnits::ToPixels(const QRect& units) const {
  return QRect(Scale(units.x(), baseWidth_, 4), Scale(units.y(), baseHeight_, 8), Scale(units.width(), baseWidth_, 4),
               Scale(units.height(), baseHeight_, 8));
}

QSize DialogUnits::ToPixels(const QSize& units) const {
  return QSize(Scale(units.width(), baseWidth_, 4), Scale(units.height(), baseHeight_, 8));
}

DialogLayout::DialogLayout(QWidget& window, QSize templateSize)
    : QObject(&window), window_(window), units_(DialogFont()), baseSize_(units_.ToPixels(templateSize)) {
  window_.setFont(DialogFont());
  window_.setMinimumSize(baseSize_);
  window_.resize(baseSize_);
  window_.installEventFilter(this);
}

void DialogLayout::Place(QWidget* control, const QRect& units, unsigned anchor) {
  items_.append(Item{control, units_.ToPixels(units), anchor});
  control->setGeometry(items_.back().pixels);
  if (control->focusPolicy() & Qt::TabFocus) {
    if (lastFocusable_) QWidget::setTabOrder(lastFocusable_, control);
    lastFocusable_ = control;
  }
  Arrange();
}

bool DialogLayout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &window_ && event->type() == QEvent::Resize) Arrange();
  return QObject::eventFilter(watched, event);
}

void DialogLayout::Arrange() {
  const int dx = window_.width() - baseSize_.width();
  const int dy = window_.height() - baseSize_.height();
  for (const Item& item : items_) {
    if (!item.control) continue;
    QRect r = item.pixels;
    if (item.anchor & kGrowWidth) {
      r.setWidth(r.width() + dx);
    } else if (item.anchor & kRight) {
      r.translate(dx, 0);
    }
    if (item.anchor & kGrowHeight) {
      r.setHeight(r.height() + dy);
    } else if (item.anchor & kBottom) {
      r.translate(0, dy);
    }
    item.control->setGeometry(r);
  }
  for (const Item& item : items_) {
    if (item.control && RunsRight(item.control)) FitText(*item.control);
  }
}

void DialogLayout::FitText(QWidget& control) const {
  QRect r = control.geometry();
  const int needed = control.sizeHint().width();
  if (needed <= r.width()) return;
  // Up to the next control on its right, the frame around it, or the window's edge.
  int limit = window_.width();
  for (const Item& other : items_) {
    if (!other.control || other.control == &control || other.control->isHidden()) continue;
    const QRect o = other.control->geometry();
    if (qobject_cast<QGroupBox*>(other.control) && o.contains(r)) {
      limit = std::min(limit, o.right() - units_.baseWidth());
    } else if (o.left() >= r.right() && o.top() <= r.bottom() && o.bottom() >= r.top()) {
      limit = std::min(limit, o.left() - 1);
    }
  }
  r.setWidth(std::max(r.width(), std::min(needed, limit - r.left())));
  control.setGeometry(r);
}
