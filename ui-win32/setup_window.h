// The window of one visit to the setup page (template 102) in the Win32 face. "Run Test" runs
// the setup flow on it; a script fetch runs on a worker meanwhile, its end reaching the
// window through a WindowBridge, the window taking no input but Exit, Esc and the close box,
// which end the page and the fetch.
#pragma once

#include <memory>

#include "ui-win32/dialog_window.h"
#include "wizard/setup_flow.h"
#include "wizard/setup_page.h"

class CZentrik_Setup;
struct WizardApp;

class SetupWindow final : public DialogWindow, private SetupPage, private FetchObserver {
 public:
  SetupWindow(WizardApp& wizard, CZentrik_Setup& page);

 private:
  bool OnInitDialog() override;
  void OnCommand(int id) override;
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;

  void OnRunTest();
  void OnBrowseOutput();
  void OnBrowseScript();
  void Go(SetupFlow::Step step);
  /// Every end of the page: a fetch that runs is stopped at once.
  void EndPage(int result);
  /// While a fetch runs the window shows the busy cursor and only Exit stays enabled.
  void SetBusy(bool busy);

  std::string FieldText(int id) const;

  // The setup flow's page.
  SetupFields Fields() const override;
  void ShowScriptPath(const std::string& path) override;
  void ShowFetchFailure(const std::string& address, const std::string& localScript, const std::string& reason) override;
  void ShowFilled(const SetupFields& fields) override;
  void ShowMessage(const SetupMessage& message) override;
  bool AskConsent(const std::string& origin, const std::vector<std::string>& lines) override;

  // The fetch's end, on this window's thread.
  void FetchEnded(bool arrived, bool stopped) override;

  WizardApp& wizard_;
  CZentrik_Setup& page_;
  SetupFlow flow_;
  bool busy_ = false;
};
