#include "ui-qt/about_box.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTimer>

#include "script/deployment.h"
#include "ui-qt/dialog_layout.h"
#include "ui-qt/wizard_icon.h"

namespace {

QLabel* NewLabel(QWidget* window, const QString& text) {
  auto* label = new QLabel(text, window);
  label->setObjectName(text);
  return label;
}

// The splash picture drawn at `size` pixels for the screen's pixel ratio.
QPixmap SplashPicture(QSize size, qreal pixelRatio) {
  QPixmap picture(size * pixelRatio);
  picture.setDevicePixelRatio(pixelRatio);
  QPainter painter(&picture);
  QSvgRenderer(QStringLiteral(":/pictures/splash.svg")).render(&painter, QRectF(QPointF(0, 0), size));
  return picture;
}

}  // namespace

CZentrik_About::CZentrik_About(QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("About connection capability and speed test of Corvane"));
  setWindowIcon(ApplicationIcon());
  auto* layout = new DialogLayout(*this, QSize(235, 67));
  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("icon"));
  const QRect iconRect = layout->units().ToPixels(QRect(11, 17, 20, 20));
  icon->setPixmap(ApplicationIcon().pixmap(iconRect.size().boundedTo(QSize(32, 32))));
  layout->Place(icon, QRect(11, 17, 20, 20));
  QLabel* title = NewLabel(this, QStringLiteral("Corvane connection capability and speed test v1.0"));
  title->setWordWrap(true);
  layout->Place(title, QRect(40, 10, 119, 18));
  QLabel* rights = NewLabel(this, QStringLiteral("Copyright \u00A9 2026 Velmora.\nAll rights reserved."));
  layout->Place(rights, QRect(39, 34, 189, 18));
  // The help page's address and its label are part of the box but never shown.
  QLabel* help = NewLabel(this, QStringLiteral("http://%1/qv3nd/help.html").arg(deployment::kWebHost));
  layout->Place(help, QRect(39, 52, 159, 8));
  help->hide();
  QLabel* helpLabel = NewLabel(this, QString::fromUtf8("線上說明請參考網址："));
  layout->Place(helpLabel, QRect(38, 51, 159, 8));
  helpLabel->hide();
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("1"));
  ok->setDefault(true);
  layout->Place(ok, QRect(178, 7, 50, 16));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  setFixedSize(size());
}

void ShowAboutBox(QWidget* owner) {
  CZentrik_About about(owner);
  about.exec();
}

CZentrik_Splash::CZentrik_Splash() {
  setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
  setObjectName(QStringLiteral("splash"));
  auto* layout = new DialogLayout(*this, QSize(285, 159));
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("picture"));
  layout->Place(picture, QRect(0, 0, 286, 160));
  picture->setPixmap(SplashPicture(picture->size(), devicePixelRatioF()));
  setFixedSize(size());
}

void CZentrik_Splash::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!timerStarted_) QTimer::singleShot(kShowMillis, Qt::PreciseTimer, this, &QDialog::accept);
  timerStarted_ = true;
}

void CZentrik_Splash::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    accept();
    return;
  }
  QDialog::keyPressEvent(event);
}
