// The About box (template 100) and the splash (template 105) of the Win32 face.
#pragma once

#include <windows.h>

#include <string>

/// Shows the About box over `owner` until OK, Enter, Esc or the close box ends it.
void ShowAboutBox(HWND owner);

/// How long the splash shows at start-up.
inline constexpr UINT kSplashMillis = 2500;

/// Shows the splash picture (bitmap 136) for kSplashMillis; Enter or Esc close it earlier.
void ShowSplash();
