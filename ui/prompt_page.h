// CZentrik_Prompt: the test-run page (template 103).
#pragma once

#include <memory>

#include "ui/wizard_page.h"

struct WizardApp;

class CZentrik_Prompt : public WizardPage {
 public:
  explicit CZentrik_Prompt(WizardApp& wizard);

  /// 1 when the visit that has just ended was left with "Back"; cleared by every visit.
  int backRequested = 0;
  bool BackRequested() const override { return backRequested != 0; }

 protected:
  std::unique_ptr<QDialog> CreateWindow() override;

 private:
  WizardApp& wizard_;
};
