/*
 * Shows UTF-8 texts in modal system message boxes, with an icon chosen by IconStyle, where kNone
 * gives 0 and so no icon.
 */
#include "ui-win32/message_box.h"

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

// Enter answers No by default, and a box that fails to open returns 0, which counts as No too.
bool AskYesNo(HWND owner, const std::string& caption, std::string_view question) {
  return MessageBoxW(owner, Wide(question).c_str(), Wide(caption).c_str(),
                     MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) == IDYES;
}
