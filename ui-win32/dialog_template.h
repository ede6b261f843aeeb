// The wizard's page templates (wizard/page_template.h) as the window system's in-memory
// dialog templates (DLGTEMPLATEEX): the same ids, texts, rectangles in dialog units, styles
// and tab order as the Qt face builds its windows from.
#pragma once

#include <cstdint>
#include <vector>

struct PageTemplate;

/// The icon resource of the application and the splash bitmap, as the templates name them.
inline constexpr int kApplicationIcon = 128;
inline constexpr int kSplashBitmap = 136;
/// The point size of the dialogs' font, "MS Shell Dlg".
inline constexpr int kDialogFontPoints = 9;

/// The dialog template of `page`, to be passed to DialogBoxIndirectParamW. Its words are
/// DWORD-aligned as the system requires.
std::vector<uint16_t> BuildDialogTemplate(const PageTemplate& page);
