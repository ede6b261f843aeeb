// The window of one visit to the setup page (template 102) in the Win32 face. What its
// buttons do is the page's controller's (the setup flow on its fields); a script fetch runs
// on a worker meanwhile, its end reaching the controller through the window's bridge, the
// window taking no input but Exit, Esc and the close box, which end the page and the fetch.
#pragma once

#include "ui-win32/message_box.h"
#include "ui-win32/page_window.h"
#include "wizard/setup_controller.h"
#include "wizard/setup_face.h"

class CZentrik_Setup;
struct WizardApp;

class SetupWindow final : public PageWindow, private SetupFace {
 public:
  SetupWindow(WizardApp& wizard, CZentrik_Setup& page);

 private:
  bool OnInitDialog() override;
  void OnCommand(int id) override { controller_.Press(id); }
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnDestroy() override;

  /// Every end of the page: a fetch that runs is stopped at once.
  void EndPage(int result) override;

  // SetupFace, on this window's thread.
  std::string FieldText(int id) const override;
  bool Checked(int id) const override { return IsDlgButtonChecked(window(), id) == BST_CHECKED; }
  void SetChecked(int id, bool checked) override;
  void FocusField(int id) override;
  /// The working folder stays as it is, as the default paths are in it.
  std::optional<std::string> ChooseFile(const std::string& initialName, const char* mask, bool fileMustExist) override;
  bool AskYesNo(const std::string& question) override { return ::AskYesNo(window(), caption(), question); }
  void ShowFetchFailure(const std::string& address, const std::string& localScript, const std::string& reason) override;
  /// While a fetch runs the window shows the busy cursor and only Exit stays enabled.
  void SetBusy(bool busy) override;

  SetupController controller_;
  bool busy_ = false;
};
