// A page's window as the wizard's logic changes it: its controls by their template ids
// (page_template.h), on the window's own thread. Each face implements it for its windows.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runner/run_preparation.h"

class PageControls {
 public:
  virtual ~PageControls() = default;

  /// The caption of a button, the text of a label or of an edit (UTF-8).
  virtual void SetText(int id, std::string_view text) = 0;
  virtual void EnableControl(int id, bool enabled) = 0;
  /// Shows the control, or hides it when `shown` is false.
  virtual void ShowControl(int id, bool shown) = 0;
  /// The lines of a list (UTF-8); a face without the list ignores them.
  virtual void SetLines(int /*id*/, const std::vector<std::string>& /*lines*/) {}
  /// A message box over the window with an OK button, the application's title as caption
  /// and `icon`.
  virtual void ShowMessage(std::string_view text, MessageIcon icon) = 0;
};
