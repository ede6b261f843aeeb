/*
 * Builds two fixed-size dialogs on their page templates, finding the picture labels by object name
 * once TemplateControls has run on the dialog. The About box closes through its OK button; the
 * splash closes itself by a timer or on Enter.
 */
#include "ui-qt/about_box.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTimer>

#include "ui-qt/template_controls.h"
#include "ui-qt/wizard_icon.h"

namespace {

// The splash picture drawn at `size` pixels for the screen's pixel ratio.
QPixmap SplashPicture(QSize size, qreal pixelRatio) {
  // The pixmap is sized in device pixels but painted in logical ones: at ratio 2, a 300 × 200 size
  // takes 600 × 400 pixels.
  QPixmap picture(size * pixelRatio);
  picture.setDevicePixelRatio(pixelRatio);
  QPainter painter(&picture);
  QSvgRenderer(QStringLiteral(":/pictures/splash.svg")).render(&painter, QRectF(QPointF(0, 0), size));
  return picture;
}

}  // namespace

CZentrik_About::CZentrik_About(QWidget* owner) : QDialog(owner) {
  setWindowIcon(ApplicationIcon());
  const TemplateControls controls(*this, AboutTemplate());
  auto* icon = findChild<QLabel*>(QStringLiteral("icon"));
  icon->setPixmap(ApplicationIcon().pixmap(icon->size().boundedTo(QSize(32, 32))));
  connect(controls.as<QPushButton>(kOkButton), &QPushButton::clicked, this, &QDialog::accept);
  setFixedSize(size());
}

void ShowAboutBox(QWidget* owner) {
  CZentrik_About about(owner);
  about.exec();
}

CZentrik_Splash::CZentrik_Splash() {
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  setObjectName(QStringLiteral("splash"));
  const TemplateControls controls(*this, SplashTemplate());
  auto* picture = findChild<QLabel*>(QStringLiteral("picture"));
  picture->setPixmap(SplashPicture(picture->size(), devicePixelRatioF()));
  setFixedSize(size());
}

void CZentrik_Splash::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A second show must not start another timer, so the 2500 ms count from the first one.
  if (!timerStarted_) QTimer::singleShot(kShowMillis, Qt::PreciseTimer, this, &QDialog::accept);
  timerStarted_ = true;
}

void CZentrik_Splash::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    accept();
    return;
  }
  // Other keys keep the dialog's own handling, such as Esc, which rejects.
  QDialog::keyPressEvent(event);
}
