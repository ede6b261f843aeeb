// A page of the wizard: an object that lives for the whole page loop and shows a fresh
// modal window, initialised anew, on every visit. A face (Qt, Win32) makes the windows.
#pragma once

class WizardPage {
 public:
  virtual ~WizardPage() = default;

  /// Shows a new window of the page and waits until it ends: 1 go on, 2 quit, -1 when the
  /// window could not be created.
  int DoModal();

  /// Whether the visit that has just ended was left with "Back" (the test-run page only).
  virtual bool BackRequested() const { return false; }

 protected:
  /// Makes this visit's window, initialised for the visit, and runs it modally: 1 when it
  /// ended with "go on", 2 with "quit" (Esc, the close box); -1 when it cannot be made.
  virtual int RunWindow() = 0;
};
