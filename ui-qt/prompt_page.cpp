/*
 * Runs a stack-held PromptWindow modally; it is destroyed before the caller continues.
 */
#include "ui-qt/prompt_page.h"

#include "ui-qt/page_style.h"
#include "ui-qt/prompt_window.h"

int QtPromptPage::RunWindow() {
  PromptWindow window(wizard(), *this);
  return RunPageWindow(window);
}
