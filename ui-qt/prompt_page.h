// CZentrik_Prompt: the test-run page (template 103). The page object lives for the whole
// page loop; each visit shows a fresh PromptWindow. It keeps every run it started, so that
// at the program's end no run thread, worker or child outlives it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ui-qt/wizard_page.h"

struct RunJob;
struct WizardApp;

class CZentrik_Prompt : public WizardPage {
 public:
  /// How long the end of the program waits for a run to wind down.
  static constexpr uint32_t kEndWaitMillis = 10000;

  explicit CZentrik_Prompt(WizardApp& wizard);
  /// Stops the runs that still live and waits until their threads and children are gone.
  ~CZentrik_Prompt() override;

  /// 1 when the visit that has just ended was left with "Back"; cleared by every visit.
  int backRequested = 0;
  bool BackRequested() const override { return backRequested != 0; }

  /// Keeps `run` until the page object goes.
  void KeepUntilEnd(std::shared_ptr<RunJob> run);

 protected:
  std::unique_ptr<QDialog> CreateWindow() override;

 private:
  WizardApp& wizard_;
  std::vector<std::shared_ptr<RunJob>> runs_;
};
