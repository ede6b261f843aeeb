// Captions that fit, in every state a page can be in, at the scale the test runs with (ctest
// runs these tests at QT_SCALE_FACTOR 1, 1.5 and 2): each push button shows its whole
// caption with room beside it, still covers its template place and overlaps no neighbour;
// a message box is wide enough for the window manager to show its whole caption.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QMessageBox>
#include <QPushButton>
#include <QStyleOptionButton>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "runner/process_texts.h"
#include "script/zentrik_app.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/ui-qt/support/modal_driver.h"
#include "texts/string_table.h"
#include "ui-qt/about_box.h"
#include "ui-qt/dialog_layout.h"
#include "ui-qt/message_box.h"
#include "ui-qt/prompt_page.h"
#include "ui-qt/prompt_window.h"
#include "ui-qt/setup_page.h"
#include "ui-qt/setup_window.h"
#include "ui-qt/upload_page.h"
#include "ui-qt/upload_window.h"
#include "wizard/page_template.h"
#include "wizard/wizard_app.h"

namespace {

using Places = std::map<std::string, QRect>;  // each button's template place, by its id

const Places kSetupButtons = {{"1", {82, 117, 50, 16}},
                              {"2", {135, 117, 50, 16}},
                              {"57670", {224, 117, 46, 16}},
                              {"1011", {242, 69, 37, 14}},
                              {"1012", {242, 98, 37, 14}}};
const Places kTestRunButtons = {{"1008", {30, 159, 45, 27}},
                                {"3", {77, 159, 51, 27}},
                                {"1007", {133, 167, 39, 16}},
                                {"2", {179, 167, 57, 16}},
                                {"57670", {242, 166, 47, 16}}};
const Places kUploadButtons = {{"1", {73, 118, 50, 20}}, {"2", {133, 118, 50, 20}}, {"57670", {241, 122, 50, 16}}};
const Places kAboutButtons = {{"1", {178, 7, 50, 16}}};

// The room a caption has inside its button, as the style draws it: the button less its
// frame and default frame.
int CaptionRoom(const QPushButton& button) {
  QStyleOptionButton option;
  option.initFrom(&button);
  option.text = button.text();
  if (button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
  if (button.isDefault()) option.features |= QStyleOptionButton::DefaultButton;
  return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
}

// Every shown button of `window`: its caption and two pixels on either side inside it, its
// template place inside it, and no other shown control over it, except a frame around it.
void ExpectCaptionsFit(QWidget& window, const Places& places, const std::string& state) {
  QApplication::processEvents();
  const DialogUnits units(DialogFont());
  for (const auto& [id, place] : places) {
    auto* button = window.findChild<QPushButton*>(QString::fromStdString(id));
    ASSERT_NE(button, nullptr) << id;
    if (button->isHidden()) continue;
    const std::string what = state + ", " + button->text().toStdString();
    EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 4, CaptionRoom(*button)) << what;
    const QRect r = button->geometry();
    const QRect templatePlace = units.ToPixels(place);
    EXPECT_TRUE(r.contains(templatePlace)) << what;
    EXPECT_EQ(r.top(), templatePlace.top()) << what;
    EXPECT_TRUE(window.rect().contains(r)) << what;
    for (QWidget* other : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (other == button || other->isHidden() || !other->geometry().intersects(r)) continue;
      EXPECT_TRUE(qobject_cast<QGroupBox*>(other) != nullptr && other->geometry().contains(r))
          << what << " overlaps " << other->objectName().toStdString();
    }
  }
}

class CaptionFit : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::current_path(dir_.path());
    SetOutputPath(dir_ / "qv3diag.out");
    SetCapturedLog("start testing\r\r\n");
  }
  void TearDown() override { std::filesystem::current_path(savedDirectory_); }

  // The test-run page through a run of `commands`, stopped at once when `stop` is set; its
  // captions checked while the run goes on and when it has ended.
  void RunAndCheck(std::vector<std::string> commands, bool stop) {
    app_.commands.assign(commands.begin(), commands.end());
    QtPromptPage page(wizard_);
    PromptWindow window(wizard_, page);
    window.show();
    ExpectCaptionsFit(window, kTestRunButtons, "ready");
    window.controller().Press(kRunTestButton);
    auto* exit = window.findChild<QPushButton*>(QString::number(kExitButton));
    ASSERT_TRUE(WaitUntil([&] { return exit->isHidden() || exit->text() != QStringLiteral("Exit"); }));
    if (stop) {
      ExpectCaptionsFit(window, kTestRunButtons, "running");
      window.controller().Press(kExitButton);
    }
    ASSERT_TRUE(WaitUntil([&] { return !window.controller().run()->runActive; }, 30000));
    ExpectCaptionsFit(window, kTestRunButtons, stop ? "interrupted" : "finished");
  }

  TempDir dir_;
  std::filesystem::path savedDirectory_ = std::filesystem::current_path();
  CZentrik_App app_{Qv3ndPath(), dir_.path().string()};
  WizardApp wizard_{app_, StringText(kTextProgramTitle)};
  QtSetupPage setupPage_{wizard_};
};

TEST_F(CaptionFit, TheSetupPageAndTheAboutBox) {
  SetupWindow setup(wizard_, setupPage_);
  setup.show();
  ExpectCaptionsFit(setup, kSetupButtons, "setup");
  CZentrik_About about(nullptr);
  about.show();
  ExpectCaptionsFit(about, kAboutButtons, "about");
}

TEST_F(CaptionFit, TheTestRunPageInEachState) {
  RunAndCheck({"sleep 20"}, true);
  RunAndCheck({"true"}, false);
}

TEST_F(CaptionFit, TheUploadPageInEachState) {
  app_.variables["$conntest"] = UPLOAD_STAND_IN_PATH;
  app_.variables["$userid"] = "hang";  // the stand-in waits until it is stopped
  QtUploadPage page(wizard_);
  UploadWindow window(wizard_, page);
  window.show();
  ExpectCaptionsFit(window, kUploadButtons, "ready");
  window.controller().Press(kOkButton);
  auto* exit = window.findChild<QPushButton*>(QStringLiteral("2"));
  ASSERT_TRUE(WaitUntil([&] { return exit->text().toStdString() == StringText(kTextStopUploading); }));
  ExpectCaptionsFit(window, kUploadButtons, "uploading");
  ModalDriver driver;
  driver.Answer();
  window.controller().Press(kExitButton);
  ASSERT_TRUE(WaitUntil([&] { return driver.done(); }, 30000));
  ASSERT_TRUE(WaitUntil([&] { return exit->text().toStdString() == StringText(kTextExitSystem); }));
  ExpectCaptionsFit(window, kUploadButtons, "stopped");
}

TEST_F(CaptionFit, AMessageBoxLeavesItsCaptionRoomInTheTitleBar) {
  QFont titleFont = QApplication::font();
  titleFont.setBold(true);
  const int caption = QFontMetrics(titleFont).horizontalAdvance(QString::fromUtf8(StringText(kTextProgramTitle)));
  std::vector<int> widths;
  ModalDriver driver;
  for (int k = 0; k < 2; ++k) {
    driver.Then<QMessageBox>([&](QMessageBox& box) {
      widths.push_back(box.width());
      box.reject();
    });
  }
  ShowMessage(nullptr, StringText(kTextProgramTitle), "OK?", MessageIcon::kInformation);
  AskYesNo(nullptr, StringText(kTextProgramTitle), "Yes?");
  ASSERT_EQ(widths.size(), 2u);
  for (const int width : widths) EXPECT_GE(width, caption + 100);  // the window manager's boxes beside it
}

}  // namespace
