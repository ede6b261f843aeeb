// Template geometry: every control of the setup page where the dialog-unit rule puts it for
// a known font, and after a resize the growing boxes grown, the others at their edges, and
// nothing overlapping that did not overlap before.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include "script/zentrik_app.h"
#include "tests/support/environment.h"
#include "tests/support/temp_dir.h"
#include "texts/string_table.h"
#include "ui-qt/dialog_layout.h"
#include "ui-qt/setup_page.h"
#include "ui-qt/setup_window.h"
#include "wizard/wizard_app.h"

namespace {

// Recomputes pixel rectangles from dialog units independently of the layout code and compares them
// with the real widgets. The setup table is checked once at the window's initial size; the resize
// tests then take a snapshot with Placed, resize, and let ExpectArrangementKept compare old and
// new positions. The fixture pins the application font, because every expected pixel value depends
// on its metrics. The last test uses DialogLayout directly with three bare widgets, to show
// growing and edge-bound controls apart from any page.
struct Item {
  const char* name;  // the control's id, or a label's text
  QRect units;
};

// Template 102 as it is specified: x, y, width, height in dialog units.
const Item kSetupTemplate[] = {
    {"1001", {81, 70, 155, 12}},
    {"1000", {82, 21, 69, 12}},
    {"1002", {164, 21, 106, 12}},
    {"1003", {82, 35, 69, 12}},
    {"1", {82, 117, 50, 16}},
    {"2", {135, 117, 50, 16}},
    {"57670", {224, 117, 46, 16}},
    {"Output Path", {37, 69, 43, 11}},
    {"Account", {42, 23, 27, 8}},
    {"@", {153, 22, 8, 8}},
    {"Password", {42, 36, 30, 8}},
    {"[ Cautions ]", {25, 148, 260, 45}},
    {"cautions", {36, 160, 245, 30}},
    {"Please enter your test email account and password", {25, 7, 263, 83}},
    {"1011", {242, 69, 37, 14}},
    {"1004", {82, 99, 155, 12}},
    {"Config Path", {41, 99, 37, 8}},
    {"1012", {242, 98, 37, 14}},
    {"1014", {25, 135, 259, 12}},
    {"1021", {82, 49, 196, 10}},
    {" (Please mark on If you are current Corvane customer)", {89, 58, 171, 8}},
};

// Rounds to the nearest integer by adding half the denominator before dividing; this holds for the
// non-negative values used here. Round(321, 7, 4) is (2247 + 2) / 4 = 562, where plain division
// would give 561.
int Round(int value, int numerator, int denominator) { return (value * numerator + denominator / 2) / denominator; }

class Geometry : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved and put back in TearDown because the application font is global and would otherwise
    // carry over into later tests.
    savedFont = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans")));
  }
  void TearDown() override { QApplication::setFont(savedFont); }

  QFont savedFont;
  const ScopedProxy noProxy{std::nullopt};
  // The members below build on each other in this order: the app takes the directory's path, the
  // wizard the app, and the page the wizard.
  const TempDir dir;
  CZentrik_App app{"/opt/qv3nd/qv3nd", dir.path().string()};
  WizardApp wizard{app, StringText(kTextProgramTitle)};
  QtSetupPage page{wizard};
};

TEST_F(Geometry, EachSetupControlIsWhereItsDialogUnitsPutIt) {
  const QFontMetrics metrics(QFont(QStringLiteral("DejaVu Sans"), 9));
  // The average is taken over the 52 letters and rounded: dividing by 26 gives twice the average,
  // and adding 1 before halving rounds it. A total of 390 pixels gives 15, then 16 / 2 = 8 for a
  // true average of 7.5.
  const int averageWidth =
      (metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz") / 26 + 1) / 2;
  const int height = metrics.height();
  // A dialog unit is a quarter of the average width and an eighth of the height, so these bounds
  // keep each unit at least one pixel. With a missing or degenerate font the comparisons below
  // would mean little.
  ASSERT_GT(averageWidth, 3);
  ASSERT_GT(height, 8);

  SetupWindow window(wizard, page);
  EXPECT_EQ(window.size(), QSize(Round(321, averageWidth, 4), Round(207, height, 8)));
  // The window may be enlarged but never made smaller than its template.
  EXPECT_EQ(window.minimumSize(), window.size());
  for (const Item& item : kSetupTemplate) {
    const QWidget* control = window.findChild<QWidget*>(QString::fromUtf8(item.name));
    ASSERT_NE(control, nullptr) << item.name;
    const QRect expected(Round(item.units.x(), averageWidth, 4), Round(item.units.y(), height, 8),
                         Round(item.units.width(), averageWidth, 4), Round(item.units.height(), height, 8));
    if (qobject_cast<const QLabel*>(control) || qobject_cast<const QCheckBox*>(control)) {
      // A one-line text may take more room to its right than the template gave it.
      EXPECT_EQ(control->geometry().topLeft(), expected.topLeft()) << item.name;
      EXPECT_EQ(control->height(), expected.height()) << item.name;
      EXPECT_GE(control->width(), expected.width()) << item.name;
    } else {
      EXPECT_EQ(control->geometry(), expected) << item.name;
    }
  }
}

// The placed controls of `window` and their rectangles.
std::vector<std::pair<QWidget*, QRect>> Placed(QWidget& window) {
  // Holds copies of the rectangles, so the list still describes the old layout after a resize.
  // Hidden children are left out and so are not compared later.
  std::vector<std::pair<QWidget*, QRect>> placed;
  for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!child->isHidden()) placed.emplace_back(child, child->geometry());
  }
  return placed;
}

// Controls that were apart stay apart, and what lay inside a frame stays inside it.
void ExpectArrangementKept(const std::vector<std::pair<QWidget*, QRect>>& before, QWidget& window) {
  for (size_t a = 0; a < before.size(); ++a) {
    // Starting after a visits each pair once and never pairs a control with itself.
    for (size_t b = a + 1; b < before.size(); ++b) {
      QWidget* first = before[a].first;
      QWidget* second = before[b].first;
      const QString names = first->objectName() + " / " + second->objectName();
      // Only pairs that were apart are tested, since a frame and the controls inside it overlap by
      // design.
      if (!before[a].second.intersects(before[b].second)) {
        EXPECT_FALSE(first->geometry().intersects(second->geometry())) << names.toStdString();
      }
      // Either control of the pair may be the frame, so both orders are tried.
      for (const auto& [frame, inner] : {std::pair{first, second}, std::pair{second, first}}) {
        if (qobject_cast<QGroupBox*>(frame) && before[a].second.united(before[b].second) == frame->geometry()) {
          EXPECT_TRUE(frame->geometry().contains(inner->geometry())) << names.toStdString();
        }
      }
    }
  }
  for (const auto& [control, unused] : before) {
    EXPECT_TRUE(window.rect().contains(control->geometry())) << control->objectName().toStdString();
    // A label that wraps can be narrower than its size hint and continue on the next line; a
    // one-line label would lose text.
    if (qobject_cast<QLabel*>(control) && !static_cast<QLabel*>(control)->wordWrap()) {
      EXPECT_GE(control->width(), control->sizeHint().width()) << "cut: " << control->objectName().toStdString();
    }
  }
}

// Nothing on the setup page grows, so a larger window keeps every control where it was: the
// fields, their browse buttons one above the other, the buttons and the notes together.
TEST_F(Geometry, AResizedSetupPageKeepsItsControlsTogether) {
  SetupWindow window(wizard, page);
  window.show();
  const auto before = Placed(window);
  const QSize base = window.size();
  // Wider only, taller only, both doubled, then back to the start: the last step catches shifts
  // that build up over several resizes.
  for (const QSize grown : {base + QSize(300, 0), base + QSize(0, 200), base * 2, base}) {
    window.resize(grown);
    ExpectArrangementKept(before, window);
    for (const auto& [control, place] : before) {
      EXPECT_EQ(control->geometry(), place) << control->objectName().toStdString() << " at " << grown.width();
    }
  }
}

TEST_F(Geometry, TheTabOrderIsTheTemplateOrder) {
  SetupWindow window(wizard, page);
  QStringList order;
  QWidget* next = window.findChild<QWidget*>(QStringLiteral("1001"));
  // The focus chain is circular, so the walk ends on returning to 1001. The limit of 20 names
  // stops it if the chain never comes back there.
  do {
    // The chain also runs through widgets that Tab does not stop at, such as labels; only real tab
    // stops are recorded.
    if (next->focusPolicy() & Qt::TabFocus) order << next->objectName();
    next = next->nextInFocusChain();
  } while (next != window.findChild<QWidget*>(QStringLiteral("1001")) && order.size() < 20);
  EXPECT_EQ(order, (QStringList{"1001", "1000", "1002", "1003", "1", "2", "57670", "1011", "1004", "1012", "1021"}));
}

TEST_F(Geometry, TheGrowingBoxGrowsAndTheOthersKeepTheirEdges) {
  QWidget window;
  // The window lives on the stack and is the parent of the three widgets, so it deletes them when
  // the test ends.
  auto* layout = new DialogLayout(window, QSize(321, 207));
  auto* log = new QTextEdit(&window);
  auto* left = new QPushButton(&window);
  auto* right = new QPushButton(&window);
  layout->Place(log, QRect(30, 20, 261, 120), kGrow);
  layout->Place(left, QRect(30, 159, 45, 27), kBottom);
  layout->Place(right, QRect(242, 166, 47, 16), kBottom | kRight);
  window.show();
  const auto before = Placed(window);
  const QRect logBefore = log->geometry(), leftBefore = left->geometry(), rightBefore = right->geometry();
  // The extra 200 by 100 are pixels, not dialog units, and must reach the controls unscaled.
  window.resize(window.size() + QSize(200, 100));
  // The growing box keeps its top left corner and takes up all the extra size, while the buttons
  // keep their size and move: the left one only down, the right one down and across.
  EXPECT_EQ(log->geometry(), logBefore.adjusted(0, 0, 200, 100));
  EXPECT_EQ(left->geometry(), leftBefore.translated(0, 100));
  EXPECT_EQ(right->geometry(), rightBefore.translated(200, 100));
  ExpectArrangementKept(before, window);
}

}  // namespace
