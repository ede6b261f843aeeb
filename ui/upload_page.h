// CZentrik_Upload: the upload page (template 104).
#pragma once

#include <memory>

#include "ui/wizard_page.h"

struct WizardApp;

class CZentrik_Upload : public WizardPage {
 public:
  explicit CZentrik_Upload(WizardApp& wizard);

 protected:
  std::unique_ptr<QDialog> CreateWindow() override;

 private:
  // Kept as a reference, not a copy, so the wizard must outlive this page.
  WizardApp& wizard_;
};
