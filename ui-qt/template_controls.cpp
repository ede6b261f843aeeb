/*
 * Turns a page template into live Qt controls. The constructor makes one widget per item through
 * Make, places it in the layout and files it under its id, which control() and as() later use.
 * Links from labels to fields are only collected in that loop and resolved afterwards, when every
 * id is known. Frames are lowered last, once all their neighbours exist.
 */
#include "ui-qt/template_controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

#include "ui-qt/dialog_layout.h"
#include "ui-qt/log_view.h"
#include "ui-qt/verdict_list.h"

namespace {

// The style is a set of bits, so one field can be, say, read-only, centred and frameless at once.
QLineEdit* NewEdit(QWidget& window, unsigned style) {
  auto* edit = new QLineEdit(&window);
  if (style & kPassword) edit->setEchoMode(QLineEdit::Password);
  if (style & kReadOnly) edit->setReadOnly(true);
  if (style & kCentred) edit->setAlignment(Qt::AlignCenter);
  if (style & kNoBorder) edit->setFrame(false);
  return edit;
}

// Enter presses the focused button, and the default one when the focus is in a field.
QPushButton* NewButton(QWidget& window, const QString& text, bool isDefault) {
  auto* button = new QPushButton(text, &window);
  button->setDefault(isDefault);
  return button;
}

QLabel* NewLabel(QWidget& window, const QString& text, unsigned style) {
  auto* label = new QLabel(text, &window);
  // A QLabel centres its text vertically by default, so a short text in a tall label would start
  // halfway down.
  if (style & kMultiLine) {
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  return label;
}

// A frame drawn behind the controls it surrounds, which stay reachable through it.
QGroupBox* NewFrame(QWidget& window, const QString& title, unsigned style) {
  auto* frame = new QGroupBox(title, &window);
  if (style & kCentred) frame->setAlignment(Qt::AlignHCenter);
  frame->setAttribute(Qt::WA_TransparentForMouseEvents);
  return frame;
}

// The id as plain decimal text is relied on elsewhere: SetupWindow compares an object name with
// QString::number(kExitButton) to let the Exit button work during a fetch.
QString ObjectName(const ControlTemplate& item) {
  if (item.id != kNoControlId) return QString::number(item.id);
  return QString::fromStdString(item.name.empty() ? item.text : item.name);
}

}  // namespace

QString TemplateText(const ControlTemplate& item) { return QString::fromStdString(item.text); }

TemplateControls::TemplateControls(QWidget& window, const PageTemplate& page) {
  if (!page.caption.empty()) window.setWindowTitle(QString::fromStdString(page.caption));
  layout_ = new DialogLayout(window, QSize(page.width, page.height));
  std::vector<std::pair<QLabel*, int>> names;
  std::vector<std::pair<QLabel*, int>> descriptions;
  std::vector<QWidget*> frames;
  for (const ControlTemplate& item : page.controls) {
    // Qt's tab order follows the order in which widgets are created, so the items must be made in
    // template order.
    QWidget* made = Make(window, item);
    made->setObjectName(ObjectName(item));
    if (item.style & kNoFocus) made->setFocusPolicy(Qt::NoFocus);
    const DialogRect& r = item.place;
    layout_->Place(made, QRect(r.x, r.y, r.width, r.height), item.anchor);
    // A child hidden explicitly stays hidden when its window is shown, until something shows it.
    if (item.style & kHidden) made->hide();
    // Items without an id cannot be found through control(); of two items with the same id the
    // later one is kept.
    if (item.id != kNoControlId) controls_[item.id] = made;
    if (!item.accessibleName.empty()) made->setAccessibleName(QString::fromStdString(item.accessibleName));
    // The cast is unchecked: an item that names or describes another must be of a kind for which
    // Make returns a QLabel.
    if (item.names != kNoControlId) names.emplace_back(static_cast<QLabel*>(made), item.names);
    if (item.describes != kNoControlId) descriptions.emplace_back(static_cast<QLabel*>(made), item.describes);
    if (item.kind == ControlKind::kFrame) frames.push_back(made);
  }
  // A label names its field for a screen reader; the fields may come after their labels.
  for (const auto& [label, field] : names) {
    if (QWidget* named = control(field)) {
      label->setBuddy(named);
      // This comes after the loop, so the label's text replaces an accessible name the field's own
      // item gave it.
      named->setAccessibleName(label->text().trimmed());
    }
  }
  for (const auto& [label, describedId] : descriptions) {
    if (QWidget* described = control(describedId)) described->setAccessibleDescription(label->text().trimmed());
  }
  // The frames lie behind what they surround.
  for (QWidget* frame : frames) frame->lower();
}

QWidget* TemplateControls::Make(QWidget& window, const ControlTemplate& item) {
  const QString text = TemplateText(item);
  switch (item.kind) {
    case ControlKind::kEdit:
      return NewEdit(window, item.style);
    case ControlKind::kLog:
      return new LogView(&window);
    case ControlKind::kButton:
      return NewButton(window, text, false);
    case ControlKind::kDefaultButton:
      return NewButton(window, text, true);
    case ControlKind::kCheckBox:
      return new QCheckBox(text, &window);
    case ControlKind::kFrame:
      return NewFrame(window, text, item.style);
    case ControlKind::kLabel:
      return NewLabel(window, text, item.style);
    case ControlKind::kList:
      return new VerdictList(&window);
    case ControlKind::kIcon:
    case ControlKind::kPicture:
      break;
  }
  // Icons and pictures start as an empty label without the item's text; a window can reach it by
  // its id and fill it.
  return new QLabel(&window);
}

// as() casts this result without a check, so the type asked for must match what Make built for the
// id; a null stays null.
QWidget* TemplateControls::control(int id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() ? nullptr : found->second;
}
