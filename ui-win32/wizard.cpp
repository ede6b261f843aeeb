#include "ui-win32/wizard.h"

// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include "platform/signals.h"
#include "script/zentrik_app.h"
#include "texts/string_table.h"
#include "ui-win32/about_box.h"
#include "ui-win32/message_box.h"
#include "ui-win32/pages.h"
#include "wizard/page_loop.h"
#include "wizard/wizard_app.h"

int RunWin32Wizard() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);

  platform::CatchStopSignals();
  CZentrik_App app;
  WizardApp wizard{app, StringText(kTextProgramTitle)};
  ShowSplash();

  Win32SetupPage setup(wizard);
  Win32PromptPage prompt(wizard);
  Win32UploadPage upload(wizard);
  wizard.promptPage = &prompt;
  wizard.uploadPage = &upload;
  bool windowFailed = false;
  RunPageLoop(setup, prompt, upload, [&] {
    windowFailed = true;
    ShowMessage(nullptr, wizard.captionText, "A window of the wizard could not be created; the program ends.",
                MessageIcon::kError);
  });
  // The pages have stopped what still ran; an end by Ctrl-C in the console it was started
  // from is told as the batch mode tells it.
  if (platform::StopRequestedBySignal()) return 130;
  return windowFailed ? 2 : 0;
}
