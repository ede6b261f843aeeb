/*
 * Runs one visit's window, turning exhausted memory into -1; other exceptions propagate.
 */
#include "wizard/wizard_page.h"

#include <new>

int WizardPage::DoModal() {
  try {
    return RunWindow();
  } catch (const std::bad_alloc&) {
    return -1;
  }
}
