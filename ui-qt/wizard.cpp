/*
 * Starts the Qt wizard, runs its pages and turns the end into an exit status. The display is
 * checked before QApplication is made, because Qt aborts the process when it cannot connect to
 * one. The application object must exist before the first window. The pages live on this
 * function's stack, so the pointers stored in wizard stay valid for the whole of RunPageLoop.
 */
#include "ui-qt/wizard.h"

#include <QApplication>
#include <cstdio>

#include "platform/signals.h"
#include "script/zentrik_app.h"
#include "texts/string_table.h"
#include "ui-qt/about_box.h"
#include "ui-qt/display_check.h"
#include "ui-qt/message_box.h"
#include "ui-qt/prompt_page.h"
#include "ui-qt/setup_page.h"
#include "ui-qt/stop_signals.h"
#include "ui-qt/upload_page.h"
#include "ui-qt/wizard_icon.h"
#include "wizard/page_loop.h"
#include "wizard/wizard_app.h"

int RunWizard(int argc, char** argv) {
  if (const auto missing = MissingDisplay()) {
    std::fprintf(stderr, "%s\n", missing->c_str());
    return 2;
  }
  EndQuietlyOnFatalErrors();
  QApplication application(argc, argv);
  QApplication::setWindowIcon(ApplicationIcon());
  CloseWindowsOnStopSignals(application);

  CZentrik_App app;
  WizardApp wizard{app, StringText(kTextProgramTitle)};
  CZentrik_Splash splash;
  splash.exec();

  QtSetupPage setup(wizard);
  QtPromptPage prompt(wizard);
  QtUploadPage upload(wizard);
  wizard.promptPage = &prompt;
  wizard.uploadPage = &upload;
  RunPageLoop(setup, prompt, upload, [&] {
    ShowMessage(nullptr, wizard.captionText, "A window of the wizard could not be created; the program ends.",
                MessageIcon::kError);
  });
  // The pages have stopped what still ran; an end by a signal is told as the batch mode tells it.
  return platform::StopRequestedBySignal() ? 130 : 0;
}
