/*
 * Runs a fresh window per visit; a null window and a bad_alloc both become -1.
 */
#include "ui-qt/wizard_page.h"

#include <QDialog>
#include <new>

int WizardPage::DoModal() {
  std::unique_ptr<QDialog> window;
  try {
    window = CreateWindow();
  } catch (const std::bad_alloc&) {
    return -1;
  }
  if (!window) return -1;
  return window->exec() == QDialog::Accepted ? 1 : 2;
}
