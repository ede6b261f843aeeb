// The start of the wizard from the program's main: the wizard's code is a module of its own,
// opened only now, so that a probe child never loads the window system's libraries.
#pragma once

/// Runs the wizard with the process's command line and answers the process's exit status;
/// a build without the wizard, or a wizard that cannot be loaded, says so on standard error.
int StartWizard(int argc, char** argv);

/// The name of the wizard's entry point in its module: int (int argc, char** argv).
inline constexpr const char* kWizardEntry = "qv3nd_wizard_main";
