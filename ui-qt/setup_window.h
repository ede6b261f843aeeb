// The window of one visit to the setup page.
#pragma once

#include <QDialog>

#include "runner/run_preparation.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
struct WizardApp;

class SetupWindow : public QDialog {
 public:
  /// Builds the controls and fills them for this visit: the default paths, the account from
  /// the script at the default script path, the hint line.
  explicit SetupWindow(WizardApp& wizard);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void OnInitDialog();
  void OnRunTest();
  void OnBrowseOutput();
  void OnBrowseScript();

  SetupFields ReadFields() const;
  void ShowFields(const SetupFields& fields);
  /// Fetches the script at `address` off the window's thread; the window ignores input and
  /// shows a busy cursor meanwhile. True when a script arrived.
  bool FetchWhileBusy(const std::string& address);
  /// Asks whether the fetched script's foreign commands may run; declined, they are left out.
  void AskConsent();
  QLineEdit* FieldOf(SetupField field) const;

  WizardApp& wizard_;
  QLineEdit* outputPath_ = nullptr;   // 1001
  QLineEdit* account_ = nullptr;      // 1000
  QLineEdit* domain_ = nullptr;       // 1002
  QLineEdit* password_ = nullptr;     // 1003
  QPushButton* runTest_ = nullptr;    // 1
  QLineEdit* scriptPath_ = nullptr;   // 1004
  QLineEdit* hint_ = nullptr;         // 1014
  QCheckBox* fullAddress_ = nullptr;  // 1021
  bool busy_ = false;
};
