#include "ui-win32/message_box.h"

#include <commctrl.h>

#include "ui-win32/wide_text.h"

namespace {

UINT IconStyle(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::kInformation:
      return MB_ICONINFORMATION;
    case MessageIcon::kError:
      return MB_ICONERROR;
    case MessageIcon::kNone:
      break;
  }
  return 0;
}

}  // namespace

void ShowMessage(HWND owner, const std::string& caption, std::string_view text, MessageIcon icon) {
  MessageBoxW(owner, Wide(text).c_str(), Wide(caption).c_str(), MB_OK | IconStyle(icon));
}

// A task dialog, not a message box: a message box with Yes and No has no answer for Esc or
// its close box, and here both mean No.
bool AskYesNo(HWND owner, const std::string& caption, std::string_view question) {
  const std::wstring title = Wide(caption);
  const std::wstring text = Wide(question);
  TASKDIALOGCONFIG dialog{};
  dialog.cbSize = sizeof dialog;
  dialog.hwndParent = owner;
  dialog.dwFlags = TDF_ALLOW_DIALOG_CANCELLATION | TDF_POSITION_RELATIVE_TO_WINDOW | TDF_USE_HICON_MAIN;
  dialog.dwCommonButtons = TDCBF_YES_BUTTON | TDCBF_NO_BUTTON;
  dialog.pszWindowTitle = title.c_str();
  dialog.hMainIcon = LoadIconW(nullptr, IDI_QUESTION);
  dialog.pszContent = text.c_str();
  dialog.nDefaultButton = IDNO;
  int answer = IDNO;
  // A question that could not be asked keeps what it asks about out.
  return SUCCEEDED(TaskDialogIndirect(&dialog, &answer, nullptr, nullptr)) && answer == IDYES;
}
