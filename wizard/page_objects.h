// The wizard's page objects: one per page for the whole page loop, each showing a fresh
// window on every visit (the face makes it, RunWindow). A page object outlives its windows
// and keeps what they started (fetches, runs, upload attempts), so that a thread still
// finishing finds what it needs, and at the program's end stops them and waits until no
// thread or child of theirs is left.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "wizard/wizard_page.h"

struct RunJob;
struct ScriptFetch;
struct UploadJob;
struct WizardApp;

/// How long the end of the program waits for what a page started to wind down.
inline constexpr uint32_t kPageEndWaitMillis = 10000;

/// The setup page (template 102).
class CZentrik_Setup : public WizardPage {
 public:
  /// Constructed once per process: the result and script paths start as the defaults.
  explicit CZentrik_Setup(WizardApp& wizard);
  ~CZentrik_Setup() override;

  void KeepUntilEnd(std::shared_ptr<ScriptFetch> fetch);
  WizardApp& wizard() const { return wizard_; }

 private:
  WizardApp& wizard_;
  std::vector<std::shared_ptr<ScriptFetch>> fetches_;
};

/// The test-run page (template 103).
class CZentrik_Prompt : public WizardPage {
 public:
  explicit CZentrik_Prompt(WizardApp& wizard) : wizard_(wizard) {}
  ~CZentrik_Prompt() override;

  /// 1 when the visit that has just ended was left with "Back"; cleared by every visit.
  int backRequested = 0;
  bool BackRequested() const override { return backRequested != 0; }

  void KeepUntilEnd(std::shared_ptr<RunJob> run);
  WizardApp& wizard() const { return wizard_; }

 private:
  WizardApp& wizard_;
  std::vector<std::shared_ptr<RunJob>> runs_;
};

/// The upload page (template 104).
class CZentrik_Upload : public WizardPage {
 public:
  explicit CZentrik_Upload(WizardApp& wizard) : wizard_(wizard) {}
  ~CZentrik_Upload() override;

  void KeepUntilEnd(std::shared_ptr<UploadJob> attempt);
  WizardApp& wizard() const { return wizard_; }

 private:
  WizardApp& wizard_;
  std::vector<std::shared_ptr<UploadJob>> attempts_;
};
