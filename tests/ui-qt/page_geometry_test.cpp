// Template geometry of the test-run page (103) and the upload page (104): each control where
// its dialog units put it for a known font (a button at least there), and after a resize the
// log and result boxes grown and nothing overlapping that did not overlap before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextLayout>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "script/deployment.h"
#include "script/zentrik_app.h"
#include "tests/support/temp_dir.h"
#include "texts/string_table.h"
#include "ui-qt/prompt_page.h"
#include "ui-qt/prompt_window.h"
#include "ui-qt/setup_page.h"
#include "ui-qt/setup_window.h"
#include "ui-qt/upload_page.h"
#include "ui-qt/upload_window.h"
#include "wizard/page_template.h"
#include "wizard/wizard_app.h"

namespace {

struct Item {
  const char* name;  // the control's id, or a frame's title, or "notes"
  QRect units;
};

const Item kTestRunTemplate[] = {
    {"1008", {30, 159, 45, 27}},  {"3", {77, 159, 51, 27}},      {"1007", {133, 167, 39, 16}},
    {"2", {179, 167, 57, 16}},    {"57670", {242, 166, 47, 16}}, {"65535", {34, 7, 253, 8}},
    {"1005", {30, 20, 261, 120}}, {"1019", {131, 149, 163, 47}}, {"1020", {138, 159, 153, 35}},
};

const Item kUploadTemplate[] = {
    {"1016", {30, 7, 261, 12}},    {"1007", {30, 20, 261, 93}},   {"1", {73, 118, 50, 20}},
    {"2", {133, 118, 50, 20}},     {"57670", {241, 122, 50, 16}}, {"[ Notes ]", {28, 145, 265, 55}},
    {"notes", {38, 160, 252, 33}},
};

int Round(int value, int numerator, int denominator) { return (value * numerator + denominator / 2) / denominator; }

class PageGeometry : public testing::Test {
 protected:
  void SetUp() override {
    savedFont_ = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
    const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 9));
    averageWidth_ = (metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
    height_ = metrics.height();
  }
  void TearDown() override { QApplication::setFont(savedFont_); }

  QRect Pixels(const QRect& units) const {
    return {Round(units.x(), averageWidth_, 4), Round(units.y(), height_, 8), Round(units.width(), averageWidth_, 4),
            Round(units.height(), height_, 8)};
  }

  // Each control at its place; then, grown by half, the box `growing` larger and every two
  // controls that were apart still apart, all inside the window.
  template <size_t N>
  void Check(QWidget& window, const Item (&items)[N], const char* growing) {
    EXPECT_EQ(window.size(), Pixels(QRect(0, 0, 321, 207)).size());
    std::vector<QWidget*> controls;
    for (const Item& item : items) {
      QWidget* control = window.findChild<QWidget*>(QString::fromUtf8(item.name));
      ASSERT_NE(control, nullptr) << item.name;
      if (qobject_cast<QPushButton*>(control) != nullptr) {
        // A button may be wider, for its caption (see caption_fit_test.cpp).
        EXPECT_TRUE(control->geometry().contains(Pixels(item.units))) << item.name;
        EXPECT_EQ(control->geometry().top(), Pixels(item.units).top()) << item.name;
        EXPECT_EQ(control->height(), Pixels(item.units).height()) << item.name;
      } else {
        EXPECT_EQ(control->geometry(), Pixels(item.units)) << item.name;
      }
      controls.push_back(control);
    }
    std::vector<QRect> before;
    for (QWidget* control : controls) before.push_back(control->geometry());
    window.resize(window.size() * 3 / 2);
    QApplication::processEvents();
    QWidget* box = window.findChild<QWidget*>(QString::fromLatin1(growing));
    EXPECT_GT(box->width(), Pixels(QRect(0, 0, 261, 0)).width());
    EXPECT_GT(box->height(), before[std::find(controls.begin(), controls.end(), box) - controls.begin()].height());
    for (size_t a = 0; a < controls.size(); ++a) {
      EXPECT_TRUE(window.rect().contains(controls[a]->geometry())) << controls[a]->objectName().toStdString();
      for (size_t b = a + 1; b < controls.size(); ++b) {
        if (before[a].intersects(before[b])) continue;
        EXPECT_FALSE(controls[a]->geometry().intersects(controls[b]->geometry()))
            << controls[a]->objectName().toStdString() << " / " << controls[b]->objectName().toStdString();
      }
    }
  }

  QFont savedFont_;
  int averageWidth_ = 0;
  int height_ = 0;
  TempDir dir_;
  CZentrik_App app_{"/opt/qv3nd/qv3nd", dir_.path().string()};
  WizardApp wizard_{app_, StringText(kTextProgramTitle)};
  QtSetupPage setupPage_{wizard_};
};

TEST_F(PageGeometry, TheTestRunPageFollowsTemplate103) {
  QtPromptPage page(wizard_);
  PromptWindow window(wizard_, page);
  window.show();
  Check(window, kTestRunTemplate, "1005");
  // Every text of the status line fits on it.
  auto* status = window.findChild<QLabel*>(QStringLiteral("65535"));
  for (const TextId id : {kTextClosingSoon, kTextRunPageHint, kTextRunStarted, kTextRunInterrupted, kTextRunFinished}) {
    status->setText(QString::fromUtf8(StringText(id)).trimmed());
    EXPECT_LE(status->sizeHint().width(), Pixels(QRect(0, 0, 253, 8)).width()) << StringText(id);
  }
}

// The notes wrap at any width the window gives them, never inside the telephone number.
TEST_F(PageGeometry, TheSupportPhoneNumberStaysOnOneLine) {
  SetupWindow setup(wizard_, setupPage_);
  QtPromptPage promptPage(wizard_);
  PromptWindow prompt(wizard_, promptPage);
  QtUploadPage uploadPage(wizard_);
  UploadWindow upload(wizard_, uploadPage);
  const QString phone = QString::fromUtf8(deployment::kSupportPhone);
  ASSERT_TRUE(phone.contains(QLatin1Char(' ')));  // a number with blanks, where a line could break
  for (QLabel* notes :
       {setup.findChild<QLabel*>(QStringLiteral("cautions")), prompt.findChild<QLabel*>(QString::number(kNotesText)),
        upload.findChild<QLabel*>(QStringLiteral("notes"))}) {
    ASSERT_NE(notes, nullptr);
    const QString text = notes->text();
    const qsizetype start = QString(text).replace(QChar(0xA0), QLatin1Char(' ')).indexOf(phone);
    ASSERT_GE(start, 0) << text.toStdString();
    for (int width = 60; width <= 600; width += 3) {
      QTextLayout layout(text, notes->font());
      QTextOption option;
      option.setWrapMode(QTextOption::WordWrap);
      layout.setTextOption(option);
      layout.beginLayout();
      while (layout.createLine().isValid()) layout.lineAt(layout.lineCount() - 1).setLineWidth(width);
      layout.endLayout();
      const QTextLine first = layout.lineForTextPosition(static_cast<int>(start));
      const QTextLine last = layout.lineForTextPosition(static_cast<int>(start + phone.size() - 1));
      EXPECT_EQ(first.lineNumber(), last.lineNumber()) << width << ": " << text.toStdString();
    }
  }
}

TEST_F(PageGeometry, TheUploadPageFollowsTemplate104) {
  QtUploadPage page(wizard_);
  UploadWindow window(wizard_, page);
  window.show();
  Check(window, kUploadTemplate, "1007");
}

}  // namespace
