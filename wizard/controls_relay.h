// ControlsRelay: a page's controls that pass every change on to the window's own, for the
// page's logic to hold some back (the status line while the page closes, Upload while a
// stop waits) by overriding the change and passing on the rest.
#pragma once

#include "wizard/page_controls.h"

class ControlsRelay : public PageControls {
 public:
  explicit ControlsRelay(PageControls& shown) : shown_(shown) {}

  void SetText(int id, std::string_view text) override { shown_.SetText(id, text); }
  void EnableControl(int id, bool enabled) override { shown_.EnableControl(id, enabled); }
  void ShowControl(int id, bool shown) override { shown_.ShowControl(id, shown); }
  void SetLines(int id, const std::vector<std::string>& lines) override { shown_.SetLines(id, lines); }
  void ShowMessage(std::string_view text, MessageIcon icon) override { shown_.ShowMessage(text, icon); }

 private:
  PageControls& shown_;
};
