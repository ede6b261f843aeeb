// Drives the Win32 face's dialogs as a user would, by messages from a thread of the test
// (never by pixel clicks): the page under test runs modally on the test's main thread, the
// driver finds its window by caption, types into fields, presses buttons with BM_CLICK (a
// disabled or hidden button does not react), sends Esc and the close box, reads texts and
// states, checks that its texts are seen whole, answers message boxes and draws a window into
// a bitmap file.
#pragma once

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

/// Waits until `done` holds, checking every 20 ms; false after `millis`.
bool WaitUntil(const std::function<bool()>& done, DWORD millis);

/// This process's visible page window (a window without owner) with `caption` other than
/// `not_`; null after `millis`.
HWND WaitForWindow(const std::string& caption, DWORD millis = 10000, HWND not_ = nullptr);

/// The text of a window or of the control `id` of `dialog` (UTF-8).
std::string TextOf(HWND window);
std::string ControlText(HWND dialog, int id);
void TypeInto(HWND dialog, int id, const std::string& text);

/// Presses button `id` as a click would; does not wait for what it does.
void Press(HWND dialog, int id);
/// A key (VK_RETURN, VK_ESCAPE), as the dialog's keyboard handling gets it from the focused
/// control.
void PressKey(HWND dialog, WPARAM key);
void PressEscape(HWND dialog);
/// The close box of the window's title bar.
void PressCloseBox(HWND dialog);

/// "on", "off" or "-" (hidden): how control `id` of `dialog` is shown.
std::string StateOf(HWND dialog, int id);

/// The texts of `dialog`'s shown labels, check boxes and push buttons that are not seen whole
/// in their own fonts: a label's lines wider or taller than the label (wrapped where it wraps),
/// a check box's text wider than the room beside its box, a button's caption without two
/// pixels either side inside its frame; and of those that lie over another shown control,
/// other than a frame around them, or outside the window. Each as "text (what is wrong)".
std::vector<std::string> TextsNotSeenWhole(HWND dialog);

/// A message box, question or the About box of this process over a page, with `caption`,
/// once it shows; null when none showed within `millis`.
HWND WaitForMessageBox(const std::string& caption, DWORD millis = 10000);
/// Its text: its static texts other than the icon.
std::string MessageBoxText(HWND box);
/// A message box of WaitForMessageBox: its text (empty when none showed), answered with
/// `answer` (IDOK, IDYES, IDNO).
std::string AnswerMessageBox(const std::string& caption, int answer = IDOK, DWORD millis = 10000);

/// When QV3_SCREENSHOTS names a folder, draws `window` with its frame into NAME.bmp there.
void SaveScreenshot(HWND window, const std::string& name);

/// Runs `drive` on a thread of its own while the test's main thread runs the dialogs. Once
/// `drive` has returned (done, or given up on a window that did not come), every window of
/// the process is closed until the test's dialogs have ended, so that a failing test ends
/// instead of waiting for input; joined when it goes.
class Driver {
 public:
  explicit Driver(std::function<void()> drive);
  ~Driver();
  Driver(const Driver&) = delete;
  Driver& operator=(const Driver&) = delete;

 private:
  std::atomic<bool> dialogsEnded_{false};
  std::thread thread_;
};
