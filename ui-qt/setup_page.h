// CZentrik_Setup: the setup page (template 102). The user gives the test account, its
// password and the paths of the result file and the script; "Run Test" prepares the run.
#pragma once

#include <memory>

#include "ui-qt/wizard_page.h"

struct WizardApp;

class CZentrik_Setup : public WizardPage {
 public:
  /// Constructed once per process: the result and script paths start as the defaults.
  explicit CZentrik_Setup(WizardApp& wizard);

 protected:
  std::unique_ptr<QDialog> CreateWindow() override;

 private:
  WizardApp& wizard_;
};
