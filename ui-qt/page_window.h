// PageWindow: the Qt window of one visit to a page of the wizard, made from the page's
// template: its controls as the page's logic changes them (PageControls), and what else the
// logic asks of the window (PageFace): its end, the About box, a time to wait. A page's
// window derives from it and wires its buttons, keys and reports to the page's controller.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "ui-qt/template_controls.h"
#include "wizard/page_controls.h"
#include "wizard/page_face.h"

class PageWindow : public QDialog, protected PageControls, protected PageFace {
 public:
  /// The window as the page's states change it.
  PageControls& shownControls() { return *this; }

 protected:
  /// Makes the window and its controls from `page`; `caption` is the caption of its message
  /// boxes.
  PageWindow(const PageTemplate& page, std::string caption);

  const TemplateControls& controls() const { return controls_; }
  const std::string& caption() const { return caption_; }
  /// Every button's click goes to `press` with the button's template id.
  void ConnectButtons(const std::function<void(int)>& press);
  /// Where the focus goes when the control that has it is disabled or hidden; none by default.
  void SetFocusFallback(int id) { focusFallback_ = id; }

  // PageControls, on the window's thread.
  void SetText(int id, std::string_view text) override;
  void EnableControl(int id, bool enabled) override;
  void ShowControl(int id, bool shown) override;
  void SetLines(int id, const std::vector<std::string>& lines) override;
  void ShowMessage(std::string_view text, MessageIcon icon) override;

  // PageFace, on the window's thread.
  void EndPage(int result) override;
  void ShowAbout() override;
  void StartTimer(unsigned millis, std::function<void()> then) override;

 private:
  void MoveFocusOff(QWidget& control);

  const PageTemplate& page_;
  TemplateControls controls_;
  std::string caption_;
  int focusFallback_ = kNoControlId;
};
