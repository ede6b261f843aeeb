#include "ui-qt/upload_page.h"

#include "report/upload_job.h"
#include "ui-qt/upload_window.h"

CZentrik_Upload::CZentrik_Upload(WizardApp& wizard) : wizard_(wizard) {}

CZentrik_Upload::~CZentrik_Upload() {
  for (const std::shared_ptr<UploadJob>& attempt : attempts_) StopUploadAndWait(*attempt, kEndWaitMillis);
}

void CZentrik_Upload::KeepUntilEnd(std::shared_ptr<UploadJob> attempt) { attempts_.push_back(std::move(attempt)); }

std::unique_ptr<QDialog> CZentrik_Upload::CreateWindow() { return std::make_unique<UploadWindow>(wizard_, *this); }
