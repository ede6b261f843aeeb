// Draws the wizard's windows offscreen as they appear to a user and saves them as pictures:
//   qv3nd-screenshots DOCS_FOLDER ICON_SVG ICON_PNG
// writes one picture per window into DOCS_FOLDER and the 32 × 32 icon rendered from ICON_SVG
// at ICON_PNG. tools/screenshots.sh runs it.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>

#include "runner/run_preparation.h"
#include "script/zentrik_app.h"
#include "texts/string_table.h"
#include "tools/screenshots/page_shots.h"
#include "ui-qt/about_box.h"
#include "ui-qt/setup_page.h"
#include "ui-qt/setup_window.h"
#include "wizard/wizard_app.h"

namespace {

// A window to draw, made for the shot, and the file it goes to.
struct Shot {
  const char* file;
  std::function<std::unique_ptr<QWidget>(WizardApp&)> make;
};

std::unique_ptr<QWidget> SetupPageWithAnAccount(WizardApp& wizard) {
  // The page object outlives its window, as in the wizard.
  static QtSetupPage page(wizard);
  auto window = std::make_unique<SetupWindow>(wizard, page);
  window->findChild<QLineEdit*>(QStringLiteral("1000"))->setText(QStringLiteral("joe"));
  window->findChild<QLineEdit*>(QStringLiteral("1002"))->setText(QStringLiteral("corvane.example"));
  window->findChild<QLineEdit*>(QStringLiteral("1003"))->setText(QStringLiteral("secret"));
  return window;
}

const Shot kShots[] = {
    {"setup-page.png", SetupPageWithAnAccount},
    {"about-box.png", [](WizardApp&) { return std::make_unique<CZentrik_About>(); }},
    {"splash.png", [](WizardApp&) { return std::make_unique<CZentrik_Splash>(); }},
    // The finished run's log is the one the upload page shows.
    {"test-run-page-running.png", TestRunPageRunning},
    {"test-run-page-finished.png", TestRunPageFinished},
    {"upload-page-succeeded.png", UploadPageSucceeded},
};

bool RenderIcon(const QString& svg, const QString& png) {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  QSvgRenderer(svg).render(&painter);
  painter.end();
  return image.save(png);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fputs("usage: qv3nd-screenshots DOCS_FOLDER ICON_SVG ICON_PNG\n", stderr);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const QString docs = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
  if (!RenderIcon(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]))) {
    std::fprintf(stderr, "qv3nd-screenshots: cannot write %s\n", argv[3]);
    return 1;
  }

  // The pages work in a folder of their own, with the built-in script written there.
  QTemporaryDir folder;
  QDir::setCurrent(folder.path());
  CZentrik_App app(QApplication::applicationFilePath().toStdString(), folder.path().toStdString());
  WizardApp wizard{app, StringText(kTextProgramTitle)};
  StartSetup(app);
  for (const Shot& shot : kShots) {
    const std::unique_ptr<QWidget> window = shot.make(wizard);
    window->show();
    QApplication::processEvents();
    const QString path = QDir(docs).filePath(QString::fromLatin1(shot.file));
    if (!window->grab().save(path)) {
      std::fprintf(stderr, "qv3nd-screenshots: cannot write %s\n", path.toLocal8Bit().constData());
      return 1;
    }
    std::printf("%s\n", path.toLocal8Bit().constData());
  }
  return 0;
}
