// The message boxes of the Win32 face: an OK button and the application's title as caption.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "runner/run_preparation.h"

void ShowMessage(HWND owner, const std::string& caption, std::string_view text, MessageIcon icon);

/// A question with Yes and No, No the default and also Esc and the close box: true for Yes.
bool AskYesNo(HWND owner, const std::string& caption, std::string_view question);
