// DialogWindow: one modal window made from a page template (dialog_template.h), with the
// controls found by their template ids. It sets the application icon, keeps each control at
// its place relative to the edges it is anchored to as a sizable window grows (the log grows
// with it, and gives way to a control shown over its lower part, the verdict list), and is
// the page's controls as the wizard's states change them (PageControls). A control whose
// text needs more room than its template gave takes it (text_fit_layout.h), again whenever
// the window's size, a text or what is shown changes. The threads a visit starts reach it
// through its bridge (window_bridge.h).
// A page's window derives from it through PageWindow (page_window.h).
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui-win32/text_fit_layout.h"
#include "ui-win32/window_bridge.h"
#include "wizard/page_controls.h"
#include "wizard/page_template.h"

class DialogWindow : public PageControls {
 public:
  /// `caption` is the caption of the window's message boxes.
  DialogWindow(const PageTemplate& page, std::string caption);
  ~DialogWindow() override = default;
  DialogWindow(const DialogWindow&) = delete;
  DialogWindow& operator=(const DialogWindow&) = delete;

  /// Makes the window over `owner` and runs it until it ends: its result, or -1 when the
  /// window could not be made.
  int RunModal(HWND owner);

  HWND window() const { return window_; }
  HWND Control(int id) const { return GetDlgItem(window_, id); }
  const std::string& caption() const { return caption_; }

  // PageControls, on the window's thread.
  void SetText(int id, std::string_view text) override;
  void EnableControl(int id, bool enabled) override;
  void ShowControl(int id, bool shown) override;
  void SetLines(int id, const std::vector<std::string>& lines) override;
  void ShowMessage(std::string_view text, MessageIcon icon) override;

 protected:
  /// The window is made: fill it for this visit. Returns whether the focus was set here.
  virtual bool OnInitDialog() { return false; }
  /// A button's command (also IDOK for Enter, IDCANCEL for Esc and the close box).
  virtual void OnCommand(int id) = 0;
  /// The user chose line `line` of the list `id`.
  virtual void OnLineChosen(int id, int line) { (void)id, (void)line; }
  /// Any other message; true when it was handled.
  virtual bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    (void)message, (void)wParam, (void)lParam;
    return false;
  }
  /// The window goes: the last moment its controls are there.
  virtual void OnDestroy() {}

  void End(int result) { EndDialog(window_, result); }
  /// Makes this visit's bridge, by which the threads reach the window's observers (any may
  /// be null); detached when the window goes.
  void MakeBridge(RunObserver* run, UploadObserver* upload, FetchObserver* fetch) {
    bridge_ = std::make_shared<WindowBridge>(window_, run, upload, fetch);
  }
  const std::shared_ptr<WindowBridge>& bridge() const { return bridge_; }
  /// Where the focus goes when the control that has it is disabled or hidden; none by default.
  void SetFocusFallback(int id) { focusFallback_ = id; }

 private:
  static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  INT_PTR Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void KeepLayout();
  void FollowSize();
  void MoveFocusOff(HWND control);

  const PageTemplate& page_;
  std::string caption_;
  HWND window_ = nullptr;
  int focusFallback_ = kNoControlId;
  SIZE madeClient_{};
  SIZE madeWindow_{};
  std::vector<LaidControl> placed_;  // as the window was made
  std::optional<TextFitLayout> textFit_;
  std::shared_ptr<WindowBridge> bridge_;
};

/// The application icon (resource 128) at the system's size for `metric` (SM_CXICON or
/// SM_CXSMICON), shared by every window.
HICON ApplicationIcon(int metric);
