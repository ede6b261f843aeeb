// A page of the wizard: an object that lives for the whole page loop and shows a fresh
// modal window, initialised anew, on every visit.
#pragma once

#include <memory>

class QDialog;

class WizardPage {
 public:
  virtual ~WizardPage() = default;

  /// Shows a new window of the page and waits until it ends: 1 go on, 2 quit, -1 when the
  /// window could not be created.
  int DoModal();

  /// Whether the visit that has just ended was left with "Back" (the test-run page only).
  virtual bool BackRequested() const { return false; }

 protected:
  /// A new window of the page, initialised for this visit; null when it cannot be made.
  /// Its accept() ends the visit with 1, its reject() (Esc, the close box) with 2.
  virtual std::unique_ptr<QDialog> CreateWindow() = 0;
};
