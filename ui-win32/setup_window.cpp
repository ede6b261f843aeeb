#include "ui-win32/setup_window.h"

#include <commdlg.h>

#include "ui-win32/wide_text.h"
#include "wizard/fetch_failure_text.h"
#include "wizard/wizard_app.h"

SetupWindow::SetupWindow(WizardApp& wizard, CZentrik_Setup& page)
    : PageWindow(SetupTemplate(), wizard.captionText), controller_(page, *this, *this, *this) {}

bool SetupWindow::OnInitDialog() {
  MakeBridge(nullptr, nullptr, &controller_);
  controller_.Start(bridge());
  SetFocus(Control(kOutputPathField));
  return true;
}

bool SetupWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETCURSOR && busy_) {
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    SetWindowLongPtrW(window(), DWLP_MSGRESULT, TRUE);
    return true;
  }
  return PageWindow::OnMessage(message, wParam, lParam);
}

void SetupWindow::OnDestroy() {
  SetBusy(false);
  PageWindow::OnDestroy();
}

void SetupWindow::EndPage(int result) {
  controller_.PageEnds();
  PageWindow::EndPage(result);
}

std::string SetupWindow::FieldText(int id) const { return Utf8(WindowText(Control(id))); }

void SetupWindow::SetChecked(int id, bool checked) {
  CheckDlgButton(window(), id, checked ? BST_CHECKED : BST_UNCHECKED);
}

void SetupWindow::FocusField(int id) {
  SendMessageW(window(), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(Control(id)), TRUE);
}

std::optional<std::string> SetupWindow::ChooseFile(const std::string& initialName, const char* mask,
                                                   bool fileMustExist) {
  wchar_t name[MAX_PATH] = {};
  lstrcpynW(name, Wide(initialName).c_str(), MAX_PATH - 1);
  // One entry whose label and pattern are both the mask.
  const std::wstring pattern = Wide(mask);
  const std::wstring filter = pattern + L'\0' + pattern + L'\0';
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = window();
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = name;
  dialog.nMaxFile = MAX_PATH;
  dialog.Flags =
      OFN_PATHMUSTEXIST | (fileMustExist ? OFN_FILEMUSTEXIST : 0) | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_EXPLORER;
  if (!GetOpenFileNameW(&dialog)) return std::nullopt;
  return Utf8(name);
}

void SetupWindow::ShowFetchFailure(const std::string&, const std::string& localScript, const std::string& reason) {
  const FetchFailureText words = FetchFailureWords(reason);
  SetText(kHintLine, words.before + localScript + words.after);
}

void SetupWindow::SetBusy(bool busy) {
  // EndPage, FetchEnded and OnDestroy may each clear the state, so a repeated call must change
  // nothing.
  if (busy == busy_) return;
  busy_ = busy;
  for (HWND child = GetWindow(window(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    // Leaving the busy state enables each child but Exit, including one that was disabled for
    // another reason before.
    if (GetDlgCtrlID(child) != kExitButton) EnableWindow(child, busy ? FALSE : TRUE);
  }
  // The control that had the focus is now disabled, so the keyboard needs Exit, the one still
  // enabled.
  if (busy) SetFocus(Control(kExitButton));
  // Setting the cursor to its own position brings a new WM_SETCURSOR, which OnMessage answers by
  // busy_; that is why busy_ changes first.
  POINT cursor{};
  GetCursorPos(&cursor);
  SetCursorPos(cursor.x, cursor.y);  // the cursor's shape follows at once
}
