// The texts of the Win32 face: the wizard's logic speaks UTF-8, the window system UTF-16.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

/// The whole text of a window or control.
std::wstring WindowText(HWND window);
