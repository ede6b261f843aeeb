// The window of one visit to the test-run page (template 103): the log window, the run's
// buttons and status line, and the notes that replace "Back", "Exit" and "About..." once a
// run has finished. What the buttons do is the page's controller's; the run's reports reach
// it through a WindowBridge, on this window's thread.
#pragma once

#include <memory>

#include "ui-qt/page_window.h"
#include "ui-qt/window_bridge.h"
#include "wizard/prompt_controller.h"

class CZentrik_Prompt;
class LogView;
struct WizardApp;

class PromptWindow : public PageWindow {
 public:
  PromptWindow(WizardApp& wizard, CZentrik_Prompt& page);
  /// Detaches the run from the window: the run goes on, its later reports are dropped.
  ~PromptWindow() override;

  /// Esc and the close box, as Exit: while the run lives they stop it and the page stays.
  void reject() override;

  LogView& log() const { return *log_; }
  PromptController& controller() { return controller_; }

 private:
  LogView* log_;
  PromptController controller_;
  std::shared_ptr<WindowBridge> bridge_;
};
