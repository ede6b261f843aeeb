/*
 * Builds the upload page as a dialog whose one button rejects it, so this page has no way to end
 * as accepted through a button.
 */
#include "ui/upload_page.h"

#include <QDialog>
#include <QPushButton>

#include "ui/dialog_layout.h"
#include "ui/wizard_app.h"

CZentrik_Upload::CZentrik_Upload(WizardApp& wizard) : wizard_(wizard) {}

std::unique_ptr<QDialog> CZentrik_Upload::CreateWindow() {
  auto window = std::make_unique<QDialog>();
  window->setWindowTitle(QStringLiteral("Confirm test results of Corvane connect testing"));
  auto* layout = new DialogLayout(*window, QSize(321, 207));
  // The window is the button's parent and deletes it, so the raw pointer needs no delete.
  auto* exit = new QPushButton(QStringLiteral("Exit"), window.get());
  layout->Place(exit, QRect(133, 118, 50, 20));
  QObject::connect(exit, &QPushButton::clicked, window.get(), &QDialog::reject);
  return window;
}
