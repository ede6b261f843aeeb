// A window's controls made from its template (wizard/page_template.h): each control of the
// kind the template names, at its place, in the template's tab order, named by its id (or,
// without one, by its name or text), a label giving its field the field's accessible name.
#pragma once

#include <QString>
#include <map>

#include "wizard/page_template.h"

class DialogLayout;
class QWidget;

class TemplateControls {
 public:
  /// Sets `window`'s title and size from `page` and makes its controls on it.
  TemplateControls(QWidget& window, const PageTemplate& page);

  /// The control with template id `id`; null when there is none.
  QWidget* control(int id) const;
  template <typename Widget>
  Widget* as(int id) const {
    return static_cast<Widget*>(control(id));
  }
  DialogLayout& layout() const { return *layout_; }

 private:
  QWidget* Make(QWidget& window, const ControlTemplate& item);

  DialogLayout* layout_;
  std::map<int, QWidget*> controls_;
};

/// A template's text as a control shows it.
QString TemplateText(const ControlTemplate& item);
