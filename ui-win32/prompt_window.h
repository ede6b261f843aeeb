// The window of one visit to the test-run page (template 103) in the Win32 face: the log
// window, the run's buttons and status line, and the notes that replace "Back", "Exit" and
// "About..." once a run has finished. What the buttons do is the page's controller's; the
// run's reports reach it through the window's bridge.
#pragma once

#include "ui-win32/log_box.h"
#include "ui-win32/page_window.h"
#include "wizard/prompt_controller.h"

class CZentrik_Prompt;
struct WizardApp;

class PromptWindow final : public PageWindow {
 public:
  PromptWindow(WizardApp& wizard, CZentrik_Prompt& page);

 private:
  bool OnInitDialog() override;
  void OnCommand(int id) override { controller_.Press(id); }
  void OnLineChosen(int id, int line) override;

  LogBox log_;
  PromptController controller_;
};
