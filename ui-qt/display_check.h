// Whether the wizard has a display to open its windows on, asked before any Qt object
// exists, so that a missing display ends the program with a clear line instead of an abort
// inside the window system's start-up.
#pragma once

#include <optional>
#include <string>

/// The line for standard error when no display can be reached, or nothing when the window
/// system chosen (QT_QPA_PLATFORM, else X11 or Wayland) has what it needs.
std::optional<std::string> MissingDisplay();

/// From now on a fatal start-up error of the window system prints one line on standard error
/// and ends the process with status 2, instead of aborting.
void EndQuietlyOnFatalErrors();
