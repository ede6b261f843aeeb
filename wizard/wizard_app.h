// What the wizard's pages share for the whole process: the script state, the caption of
// every message box, and the test-run and upload pages.
#pragma once

#include <string>

class CZentrik_App;
class CZentrik_Prompt;
class CZentrik_Upload;

struct WizardApp {
  CZentrik_App& app;                      // the script state: paths, variables, commands
  std::string captionText;                // kTextProgramTitle, every message box's caption
  CZentrik_Prompt* promptPage = nullptr;  // set before the test-run page is first shown
  CZentrik_Upload* uploadPage = nullptr;  // set at the same moment
};
