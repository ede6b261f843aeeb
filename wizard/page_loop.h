// The page loop: the setup, test-run and upload pages, one after the other as their results
// and the test-run page's "Back" say, until a page quits or the upload page closes.
#pragma once

#include <functional>
#include <string>

class WizardPage;

/// Runs the setup page ('f'), then moves on: from the setup page with 1 to the test-run page
/// ('g'); from there with 1 back to the setup page when it asked for "Back", else to the
/// upload page ('h'); any 2, and the upload page's end, end the loop. A page whose window
/// could not be created ends the loop after `reportFailure` has told the user.
void RunPageLoop(WizardPage& setup, WizardPage& prompt, WizardPage& upload, const std::function<void()>& reportFailure);
