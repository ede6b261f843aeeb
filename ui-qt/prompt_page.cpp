#include "ui-qt/prompt_page.h"

#include "runner/run_controller.h"
#include "ui-qt/prompt_window.h"

CZentrik_Prompt::CZentrik_Prompt(WizardApp& wizard) : wizard_(wizard) {}

CZentrik_Prompt::~CZentrik_Prompt() {
  for (const std::shared_ptr<RunJob>& run : runs_) StopTestRunAndWait(*run, kEndWaitMillis);
}

void CZentrik_Prompt::KeepUntilEnd(std::shared_ptr<RunJob> run) { runs_.push_back(std::move(run)); }

std::unique_ptr<QDialog> CZentrik_Prompt::CreateWindow() { return std::make_unique<PromptWindow>(wizard_, *this); }
