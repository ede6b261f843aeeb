/*
 * Holds each fetch, run and upload attempt in a shared pointer until its page object is destroyed;
 * the destructor then stops them one after another, each with its own kPageEndWaitMillis.
 */
#include "wizard/page_objects.h"

#include "report/upload_job.h"
#include "runner/run_controller.h"
#include "runner/run_preparation.h"
#include "runner/script_fetch.h"
#include "wizard/wizard_app.h"

// StartSetup works on the shared app, so a second object would start its setup over.
CZentrik_Setup::CZentrik_Setup(WizardApp& wizard) : wizard_(wizard) { StartSetup(wizard.app); }

CZentrik_Setup::~CZentrik_Setup() {
  for (const std::shared_ptr<ScriptFetch>& fetch : fetches_) StopScriptFetchAndWait(*fetch, kPageEndWaitMillis);
}

// Entries are not removed when a fetch ends, so the list grows by one for each call.
void CZentrik_Setup::KeepUntilEnd(std::shared_ptr<ScriptFetch> fetch) { fetches_.push_back(std::move(fetch)); }

CZentrik_Prompt::~CZentrik_Prompt() {
  for (const std::shared_ptr<RunJob>& run : runs_) StopTestRunAndWait(*run, kPageEndWaitMillis);
}

void CZentrik_Prompt::KeepUntilEnd(std::shared_ptr<RunJob> run) { runs_.push_back(std::move(run)); }

CZentrik_Upload::~CZentrik_Upload() {
  for (const std::shared_ptr<UploadJob>& attempt : attempts_) StopUploadAndWait(*attempt, kPageEndWaitMillis);
}

void CZentrik_Upload::KeepUntilEnd(std::shared_ptr<UploadJob> attempt) { attempts_.push_back(std::move(attempt)); }
