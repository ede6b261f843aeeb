/*
 * Builds the test-run page as a dialog with three buttons, each of which ends it as accepted or
 * rejected. Upload and Back both accept, so the dialog's result alone cannot tell them apart;
 * backRequested carries the difference to BackRequested().
 */
#include "ui/prompt_page.h"

#include <QDialog>
#include <QPushButton>

#include "ui/dialog_layout.h"
#include "ui/wizard_app.h"

CZentrik_Prompt::CZentrik_Prompt(WizardApp& wizard) : wizard_(wizard) {}

std::unique_ptr<QDialog> CZentrik_Prompt::CreateWindow() {
  // Cleared for each new window; otherwise a Back from an earlier visit would still be reported
  // after Upload.
  backRequested = 0;
  auto window = std::make_unique<QDialog>();
  window->setWindowTitle(QStringLiteral("Corvane connect testing"));
  auto* layout = new DialogLayout(*window, QSize(321, 207));
  auto* upload = new QPushButton(QStringLiteral("Upload results"), window.get());
  auto* back = new QPushButton(QStringLiteral("Back"), window.get());
  auto* exit = new QPushButton(QStringLiteral("Exit"), window.get());
  layout->Place(upload, QRect(77, 159, 51, 27), kBottom);
  layout->Place(back, QRect(133, 167, 39, 16), kBottom);
  layout->Place(exit, QRect(179, 167, 57, 16), kBottom | kRight);
  QDialog* dialog = window.get();
  QObject::connect(upload, &QPushButton::clicked, dialog, &QDialog::accept);
  QObject::connect(back, &QPushButton::clicked, dialog, [this, dialog] {
    backRequested = 1;
    dialog->accept();
  });
  QObject::connect(exit, &QPushButton::clicked, dialog, &QDialog::reject);
  return window;
}
