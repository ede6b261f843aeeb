// The test-run and upload pages as the screenshots show them: each window made for its shot,
// with a real run behind the test-run page.
#pragma once

#include <QWidget>
#include <memory>

struct WizardApp;

/// The test-run page during a run, a command still going.
std::unique_ptr<QWidget> TestRunPageRunning(WizardApp& wizard);
/// The test-run page once its run has finished.
std::unique_ptr<QWidget> TestRunPageFinished(WizardApp& wizard);
/// The upload page after a successful upload of the finished run's log.
std::unique_ptr<QWidget> UploadPageSucceeded(WizardApp& wizard);
