// The window of one visit to the setup page (template 102). What its buttons do is the
// page's controller's (the setup flow on its fields); a script fetch runs on a worker
// meanwhile, its end reaching the controller through a WindowBridge, and Exit, Esc, the close
// box or a stop signal end the page and the fetch.
#pragma once

#include <QCheckBox>
#include <QLineEdit>
#include <memory>

#include "ui-qt/page_window.h"
#include "ui-qt/window_bridge.h"
#include "wizard/setup_controller.h"
#include "wizard/setup_face.h"

class CZentrik_Setup;
struct WizardApp;

class SetupWindow : public PageWindow, private SetupFace {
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
  // The hint line fits its text in a smaller font where the dialog font would cut it.
  void SetText(int id, std::string_view text) override;

  // SetupFace, on this window's thread.
  std::string FieldText(int id) const override { return Edit(id)->text().toStdString(); }
  bool Checked(int id) const override { return controls().as<QCheckBox>(id)->isChecked(); }
  void SetChecked(int id, bool checked) override { controls().as<QCheckBox>(id)->setChecked(checked); }
  void FocusField(int id) override { Edit(id)->setFocus(); }
  /// A path into a missing folder is told and the dialog shows again.
  std::optional<std::string> ChooseFile(const std::string& initialName, const char* mask, bool fileMustExist) override;
  bool AskYesNo(const std::string& question) override;
  /// A path too long for the line loses its middle there; the tooltip keeps the whole text.
  void ShowFetchFailure(const std::string& address, const std::string& localScript, const std::string& reason) override;
  void SetBusy(bool busy) override;

  QLineEdit* Edit(int id) const { return controls().as<QLineEdit>(id); }

  QLineEdit* hint_;
  SetupController controller_;
  std::shared_ptr<WindowBridge> bridge_;
  bool busy_ = false;
};
