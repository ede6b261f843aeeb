/*
 * Each visit builds its window as a local, runs it modally without an owner and returns the result
 * of RunModal.
 */
#include "ui-win32/pages.h"

#include "ui-win32/prompt_window.h"
#include "ui-win32/setup_window.h"
#include "ui-win32/upload_window.h"

int Win32SetupPage::RunWindow() {
  SetupWindow window(wizard(), *this);
  return window.RunModal(nullptr);
}

int Win32PromptPage::RunWindow() {
  PromptWindow window(wizard(), *this);
  return window.RunModal(nullptr);
}

int Win32UploadPage::RunWindow() {
  UploadWindow window(wizard(), *this);
  return window.RunModal(nullptr);
}
