// The About box shows the icon, the title, the rights notice and OK, never the help lines;
// the splash ends by itself and earlier on Enter or Esc.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "tests/ui-qt/support/modal_driver.h"
#include "ui-qt/about_box.h"

namespace {

// Drives the real dialogs through Qt's event loop, sending key presses and clicks and then
// checking what is visible, how the dialog ended and how long it stayed. The About box is first
// inspected without being modal, then closed through each of its exits. The splash is timed with
// and without a key press.
TEST(AboutBox, ShowsTheTitleTheNoticeAndOkButNotTheHelpLines) {
  CZentrik_About about;
  about.show();
  EXPECT_EQ(about.windowTitle(), "About connection capability and speed test of Corvane");
  QStringList shown, hidden;
  // isVisible is true only once the parent window is shown, so show() has to come first. Labels
  // with a pixmap are listed as "icon" because they have no text to compare.
  for (const QLabel* label : about.findChildren<QLabel*>()) {
    (label->isVisible() ? shown : hidden) << (label->pixmap().isNull() ? label->text() : QStringLiteral("icon"));
  }
  EXPECT_EQ(shown, (QStringList{"icon", "Corvane connection capability and speed test v1.0",
                                "Copyright \u00A9 2026 Velmora.\nAll rights reserved."}));
  ASSERT_EQ(hidden.size(), 2);
  EXPECT_TRUE(hidden[0].startsWith("http://") && hidden[0].endsWith("/qv3nd/help.html")) << hidden[0].toStdString();
  EXPECT_EQ(hidden[1], QString::fromUtf8("線上說明請參考網址："));
  const auto buttons = about.findChildren<QPushButton*>();
  ASSERT_EQ(buttons.size(), 1);
  EXPECT_EQ(buttons[0]->text(), "OK");
  EXPECT_TRUE(buttons[0]->isDefault());
  EXPECT_EQ(about.minimumSize(), about.maximumSize());  // not resizable
}

TEST(AboutBox, OkEnterAndEscEndIt) {
  for (const auto key : {Qt::Key_Return, Qt::Key_Escape}) {
    ModalDriver driver;
    // The action is queued before the box opens, since a modal call returns only after the box has
    // closed.
    driver.Then<CZentrik_About>([key](CZentrik_About& box) { QTest::keyClick(&box, key); });
    ShowAboutBox(nullptr);
  }
  ModalDriver driver;
  driver.Then<CZentrik_About>([](CZentrik_About& box) { box.findChild<QPushButton*>()->click(); });
  ShowAboutBox(nullptr);
}

TEST(Splash, EndsByItself) {
  CZentrik_Splash splash;
  QElapsedTimer shown;
  shown.start();
  EXPECT_EQ(splash.exec(), QDialog::Accepted);
  // The 100 ms of slack allow for a timer that fires slightly early.
  EXPECT_GE(shown.elapsed(), CZentrik_Splash::kShowMillis - 100);
}

TEST(Splash, EnterOrEscEndsItEarlier) {
  for (const auto key : {Qt::Key_Return, Qt::Key_Escape}) {
    CZentrik_Splash splash;
    ModalDriver driver;
    driver.Then<CZentrik_Splash>([key](CZentrik_Splash& s) { QTest::keyClick(&s, key); });
    QElapsedTimer shown;
    shown.start();
    splash.exec();
    EXPECT_LT(shown.elapsed(), CZentrik_Splash::kShowMillis);
    EXPECT_FALSE(splash.findChild<QLabel*>()->pixmap().isNull());
  }
}

}  // namespace
