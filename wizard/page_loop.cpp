/*
 * Shows one page at a time; its result, with the state letter of the page just closed, picks the
 * next.
 */
#include "wizard/page_loop.h"

#include "wizard/wizard_page.h"

void RunPageLoop(WizardPage& setup, WizardPage& prompt, WizardPage& upload,
                 const std::function<void()>& reportFailure) {
  char state = 'f';
  int result = setup.DoModal();
  for (;;) {
    if (result != 1 && result != 2) {
      reportFailure();
      return;
    }
    // The 'h' test ends the loop when the upload page returns 1 as well.
    if (result == 2 || state == 'h') return;
    if (state == 'f') {
      result = prompt.DoModal();
      state = 'g';
    } else if (prompt.BackRequested()) {
      result = setup.DoModal();
      state = 'f';
    } else {
      result = upload.DoModal();
      state = 'h';
    }
  }
}
