// The window of one visit to the setup page (template 102). "Run Test" runs the setup flow
// on it; a script fetch runs on a worker meanwhile, its end reaching the window through a
// WindowBridge, and Exit, Esc, the close box or a stop signal end the page and the fetch.
#pragma once

#include <QDialog>
#include <memory>

#include "runner/script_fetch.h"
#include "ui-qt/template_controls.h"
#include "ui-qt/window_bridge.h"
#include "wizard/setup_flow.h"
#include "wizard/setup_page.h"

class CZentrik_Setup;
class QCheckBox;
class QLineEdit;
struct WizardApp;

class SetupWindow : public QDialog, private SetupPage, private FetchObserver {
 public:
  /// Builds the controls and fills them for this visit: the default paths, the account from
  /// the script at the default script path, the hint line.
  SetupWindow(WizardApp& wizard, CZentrik_Setup& page);
  /// Detaches a fetch that still runs from the window.
  ~SetupWindow() override;

  /// Every end of the page (Exit, Esc, the close box, a stop signal): a fetch that runs is
  /// stopped at once.
  void done(int result) override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void OnInitDialog();
  void OnRunTest();
  void OnBrowseOutput();
  void OnBrowseScript();
  void Go(SetupFlow::Step step);
  /// While a fetch runs the window shows the busy cursor and takes no input but Exit, Esc
  /// and the close box.
  void SetBusy(bool busy);

  // The setup flow's page.
  SetupFields Fields() const override;
  void ShowScriptPath(const std::string& path) override;
  void ShowFetchFailure(const std::string& address, const std::string& localScript, const std::string& reason) override;
  void ShowFilled(const SetupFields& fields) override;
  void ShowMessage(const SetupMessage& message) override;
  bool AskConsent(const std::string& origin, const std::vector<std::string>& lines) override;

  // The fetch's end, on this window's thread.
  void FetchEnded(bool arrived, bool stopped) override;

  QLineEdit* Edit(int id) const;

  WizardApp& wizard_;
  CZentrik_Setup& page_;
  TemplateControls controls_;
  QLineEdit* hint_;
  QCheckBox* fullAddress_;
  std::shared_ptr<WindowBridge> bridge_;
  SetupFlow flow_;
  bool busy_ = false;
};
