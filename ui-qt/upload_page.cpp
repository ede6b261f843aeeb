/*
 * Makes the window on the stack, so its state ends with the visit.
 */
#include "ui-qt/upload_page.h"

#include "ui-qt/page_style.h"
#include "ui-qt/upload_window.h"

int QtUploadPage::RunWindow() {
  UploadWindow window(wizard(), *this);
  return RunPageWindow(window);
}
