// The pages' geometry from their templates: positions and sizes in dialog units, turned into
// pixels by the dialog font (x and width × its average character width ÷ 4, y and height ×
// its character height ÷ 8), with the desktop's default font at 9 points as the dialog font.
// A page with a sizing border keeps every control at its place relative to its edges as
// the window grows; the log and result boxes grow with it.
#pragma once

#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

#include "wizard/page_template.h"
#include "wizard/text_fit.h"

class QPushButton;
class QWidget;

/// The font of every page: the desktop's default user-interface font at 9 points.
QFont DialogFont();

/// Dialog units of one font.
class DialogUnits {
 public:
  explicit DialogUnits(const QFont& font);

  /// The average character width and the character height in pixels.
  int baseWidth() const { return baseWidth_; }
  int baseHeight() const { return baseHeight_; }

  QRect ToPixels(const QRect& units) const;
  QSize ToPixels(const QSize& units) const;

 private:
  int baseWidth_;
  int baseHeight_;
};

/// Places the controls of one window at their template positions and keeps them there as
/// the window's size changes. The window's template size is its smallest size. A one-line
/// label, and a push button whatever caption it shows now, too narrow for its text in the
/// font at hand takes the room free beside it by the rule of wizard/text_fit.h.
class DialogLayout : public QObject {
 public:
  /// Sets `window`'s font to DialogFont() and its size to `templateSize` (dialog units).
  DialogLayout(QWidget& window, QSize templateSize);

  /// Places `control` (a child of the window) at `units` (x, y, width, height in dialog
  /// units). Controls that take the focus get it in the order they are placed in (the
  /// template's order).
  void Place(QWidget* control, const QRect& units, unsigned anchor = kTopLeft);

  const DialogUnits& units() const { return units_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Item {
    QPointer<QWidget> control;
    QRect pixels;  // at the template size
    unsigned anchor;
  };
  /// Places every control for the window's size. A growing box (kGrowHeight) gives way to a
  /// shown control that lies over its lower part: its bottom stays above it.
  void Arrange();
  /// Fits one control to its text, where it is placed now.
  void Arrange(QWidget& control) const;
  /// The room free around a control among the window's other shown controls.
  FreeSpan RoomAround(const QWidget& control) const;
  /// Widens a one-line label or check box whose text needs more room than its template gave,
  /// as far as the next control, its frame or the window allows.
  void FitText(QWidget& control) const;
  /// Widens a button for its caption within the room around it; where that is not enough,
  /// the caption takes a smaller font.
  void FitCaption(QPushButton& button) const;

  QWidget& window_;
  DialogUnits units_;
  QSize baseSize_;
  QList<Item> items_;
  QPointer<QWidget> lastFocusable_;
};
