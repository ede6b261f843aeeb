/*
 * Runs a stack-held SetupWindow modally; its destructor detaches a running fetch.
 */
#include "ui-qt/setup_page.h"

#include "ui-qt/page_style.h"
#include "ui-qt/setup_window.h"

int QtSetupPage::RunWindow() {
  SetupWindow window(wizard(), *this);
  return RunPageWindow(window);
}
