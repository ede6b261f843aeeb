#include "ui-qt/dialog_layout.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <vector>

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

// The width a push button needs for its caption as the style draws it: the text, the
// style's margin and frame, and the room of the default frame an auto-default button keeps.
// (The style's own size hint also has a least width, wider than many template buttons.)
int CaptionWidth(const QPushButton& button, const QFont& font) {
  const QStyle& style = *button.style();
  int width = QFontMetrics(font).horizontalAdvance(button.text()) + style.pixelMetric(QStyle::PM_ButtonMargin) +
              2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth);
  if (button.autoDefault() || button.isDefault()) width += 2 * style.pixelMetric(QStyle::PM_ButtonDefaultIndicator);
  return width;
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

void DialogLayout::Arrange(QWidget& control) const {
  if (RunsRight(&control)) FitText(control);
  if (auto* button = qobject_cast<QPushButton*>(&control)) FitCaption(*button);
}

void DialogLayout::Place(QWidget* control, const QRect& units, unsigned anchor) {
  items_.append(Item{control, units_.ToPixels(units), anchor});
  control->setGeometry(items_.back().pixels);
  // Shown or hidden, a control gives or takes the room its neighbours may grow into.
  control->installEventFilter(this);
  if (control->focusPolicy() & Qt::TabFocus) {
    if (lastFocusable_) QWidget::setTabOrder(lastFocusable_, control);
    lastFocusable_ = control;
  }
  Arrange();
}

bool DialogLayout::eventFilter(QObject* watched, QEvent* event) {
  // A caption that changes asks its window for a new layout.
  const bool windowChanged =
      watched == &window_ && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest);
  const bool controlShownOrHidden = event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent;
  if (windowChanged || (watched != &window_ && controlShownOrHidden)) Arrange();
  return QObject::eventFilter(watched, event);
}

void DialogLayout::Arrange() {
  const int dx = window_.width() - baseSize_.width();
  const int dy = window_.height() - baseSize_.height();
  QList<QRect> places;
  for (const Item& item : items_) {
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
    places.append(r);
  }
  for (qsizetype i = 0; i < items_.size(); ++i) {
    if (!items_[i].control) continue;
    QRect r = places[i];
    if (items_[i].anchor & kGrowHeight) {
      for (qsizetype j = 0; j < items_.size(); ++j) {
        const QRect& o = places[j];
        if (j == i || !items_[j].control || items_[j].control->isHidden() || !o.intersects(r) || o.top() <= r.top()) {
          continue;
        }
        r.setBottom(o.top() - units_.baseHeight() / 4);
      }
    }
    items_[i].control->setGeometry(r);
  }
  for (const Item& item : items_) {
    if (item.control) Arrange(*item.control);
  }
}

namespace {

PixelRect ToPixelRect(const QRect& r) { return PixelRect{r.x(), r.y(), r.width(), r.height()}; }
QRect ToQRect(const PixelRect& r) { return QRect(r.x, r.y, r.width, r.height); }

}  // namespace

FreeSpan DialogLayout::RoomAround(const QWidget& control) const {
  std::vector<Neighbour> others;
  for (const Item& other : items_) {
    if (!other.control || other.control == &control || other.control->isHidden()) continue;
    others.push_back(
        Neighbour{ToPixelRect(other.control->geometry()), qobject_cast<QGroupBox*>(other.control) != nullptr});
  }
  return FreeSpanAround(ToPixelRect(control.geometry()), others, window_.width(), units_.baseWidth());
}

void DialogLayout::FitText(QWidget& control) const {
  const int needed = control.sizeHint().width();
  if (needed <= control.width()) return;
  control.setGeometry(ToQRect(FitLabel(ToPixelRect(control.geometry()), needed, RoomAround(control))));
}

void DialogLayout::FitCaption(QPushButton& button) const {
  const int needed = CaptionWidth(button, window_.font());
  if (needed > button.width()) {
    const int gap = units_.baseWidth() / 2;
    button.setGeometry(ToQRect(FitButton(ToPixelRect(button.geometry()), needed, RoomAround(button), gap)));
  }
  QFont font = window_.font();
  font.setPointSizeF(CaptionPoints(font.pointSizeF(), button.width(), [&](double points) {
    QFont at = font;
    at.setPointSizeF(points);
    return CaptionWidth(button, at);
  }));
  button.setFont(font);
}
