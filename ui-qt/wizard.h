// The wizard: the splash, then the page loop over the setup, test-run and upload pages.
#pragma once

/// Runs the wizard on the process's command line; the process's exit status. Without a
/// display it says so on standard error and answers 2 at once, as a
/// build without the wizard does.
int RunWizard(int argc, char** argv);
