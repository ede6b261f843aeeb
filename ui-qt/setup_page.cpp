#include "ui-qt/setup_page.h"

#include "runner/run_preparation.h"
#include "ui-qt/setup_window.h"
#include "ui-qt/wizard_app.h"

CZentrik_Setup::CZentrik_Setup(WizardApp& wizard) : wizard_(wizard) { StartSetup(wizard.app); }

std::unique_ptr<QDialog> CZentrik_Setup::CreateWindow() { return std::make_unique<SetupWindow>(wizard_); }
