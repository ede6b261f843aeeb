// The wizard with the Win32 face: the splash, then the page loop over the setup, test-run and
// upload pages as modal dialogs made from the pages' templates.
#pragma once

/// Runs the wizard to its end; the process's exit status: 0, 2 when a window could not be
/// made (no desktop), 130 when Ctrl-C or the closing console it was started from ended it.
int RunWin32Wizard();
