// CZentrik_Upload: the upload page (template 104). The page object lives for the whole page
// loop and shows an UploadWindow on its visit. It keeps every attempt it started, so that at
// the program's end no worker or child outlives it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui-qt/wizard_page.h"

struct UploadJob;
struct WizardApp;

class CZentrik_Upload : public WizardPage {
 public:
  /// How long the end of the program waits for an attempt to wind down.
  static constexpr uint32_t kEndWaitMillis = 10000;

  explicit CZentrik_Upload(WizardApp& wizard);
  /// Stops an attempt that still runs and waits until its worker and child are gone.
  ~CZentrik_Upload() override;

  /// Keeps `attempt` until the page object goes.
  void KeepUntilEnd(std::shared_ptr<UploadJob> attempt);

 protected:
  std::unique_ptr<QDialog> CreateWindow() override;

 private:
  WizardApp& wizard_;
  std::vector<std::shared_ptr<UploadJob>> attempts_;
};
