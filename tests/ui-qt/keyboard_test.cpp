// The keyboard on every page, as on Windows, GNOME and KDE: Enter (and the keypad's Enter)
// presses the button that has the focus, and the default button when the focus is elsewhere;
// a button that goes out of use while it has the focus leaves it where Enter presses nothing,
// so that a second Enter does not press the next button.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>

#include "runner/process_texts.h"
#include "script/zentrik_app.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/ui-qt/support/modal_driver.h"
#include "texts/string_table.h"
#include "ui-qt/about_box.h"
#include "ui-qt/log_view.h"
#include "ui-qt/prompt_page.h"
#include "ui-qt/prompt_window.h"
#include "ui-qt/setup_page.h"
#include "ui-qt/setup_window.h"
#include "ui-qt/upload_page.h"
#include "ui-qt/upload_window.h"
#include "wizard/page_template.h"
#include "wizard/wizard_app.h"

namespace {

constexpr Qt::Key kEnterKeys[] = {Qt::Key_Return, Qt::Key_Enter};

// Presses `key` where the focus of `window` is, as the keyboard does.
void PressAtFocus(QWidget& window, Qt::Key key) {
  QWidget* focus = window.focusWidget();
  QTest::keyClick(focus != nullptr ? focus : &window, key);
}

// Counts the clicks of every button of `window`, cut off from what the window does with
// them, so that a test can press each one.
class ClickCounter {
 public:
  explicit ClickCounter(QWidget& window) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
      QObject::disconnect(button, &QPushButton::clicked, nullptr, nullptr);
      spies_[button] = std::make_unique<QSignalSpy>(button, &QPushButton::clicked);
    }
  }
  // The buttons that were clicked since the last look, by name, each once per click.
  std::string Clicked() {
    std::string names;
    for (auto& [button, spy] : spies_) {
      for (qsizetype k = 0; k < spy->count(); ++k) names += button->objectName().toStdString() + " ";
      spy->clear();
    }
    return names;
  }
  std::vector<QPushButton*> usable() const {
    std::vector<QPushButton*> buttons;
    for (const auto& [button, spy] : spies_) {
      if (button->isVisible() && button->isEnabled()) buttons.push_back(button);
    }
    return buttons;
  }

 private:
  std::map<QPushButton*, std::unique_ptr<QSignalSpy>> spies_;
};

class Keyboard : public testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::current_path(dir_.path());
    SetOutputPath(dir_ / "qv3diag.out");
    SetCapturedLog("start testing\r\r\n");
  }
  void TearDown() override { std::filesystem::current_path(savedDirectory_); }

  // Each usable button of `window`, focused, takes Enter and the keypad's Enter; no other
  // button does.
  static void ExpectEachFocusedButtonTakesEnter(QWidget& window) {
    window.show();
    ClickCounter counter(window);
    ASSERT_FALSE(counter.usable().empty());
    for (QPushButton* button : counter.usable()) {
      for (const Qt::Key key : kEnterKeys) {
        button->setFocus();
        PressAtFocus(window, key);
        EXPECT_EQ(counter.Clicked(), button->objectName().toStdString() + " ")
            << window.windowTitle().toStdString() << ": " << button->text().toStdString();
      }
    }
  }

  TempDir dir_;
  std::filesystem::path savedDirectory_ = std::filesystem::current_path();
  CZentrik_App app_{Qv3ndPath(), dir_.path().string()};
  WizardApp wizard_{app_, StringText(kTextProgramTitle)};
  QtSetupPage setupPage_{wizard_};
};

TEST_F(Keyboard, EachPagesFocusedButtonTakesEnter) {
  SetupWindow setup(wizard_, setupPage_);
  ExpectEachFocusedButtonTakesEnter(setup);
  QtPromptPage promptPage(wizard_);
  PromptWindow prompt(wizard_, promptPage);
  ExpectEachFocusedButtonTakesEnter(prompt);
  QtUploadPage uploadPage(wizard_);
  UploadWindow upload(wizard_, uploadPage);
  ExpectEachFocusedButtonTakesEnter(upload);
  CZentrik_About about(nullptr);
  ExpectEachFocusedButtonTakesEnter(about);
}

TEST_F(Keyboard, EnterInAFieldPressesTheDefaultButtonAgainAfterAnotherButtonHadTheFocus) {
  SetupWindow setup(wizard_, setupPage_);
  setup.show();
  ClickCounter counter(setup);
  QPushButton* exit = setup.findChild<QPushButton*>(QStringLiteral("2"));
  auto* account = setup.findChild<QLineEdit*>(QStringLiteral("1000"));
  for (const Qt::Key key : kEnterKeys) {
    account->setFocus();
    PressAtFocus(setup, key);
    EXPECT_EQ(counter.Clicked(), "1 ");
    exit->setFocus();
    PressAtFocus(setup, key);
    EXPECT_EQ(counter.Clicked(), "2 ");
  }
  account->setFocus();
  PressAtFocus(setup, Qt::Key_Return);
  EXPECT_EQ(counter.Clicked(), "1 ");

  QtUploadPage uploadPage(wizard_);
  UploadWindow upload(wizard_, uploadPage);
  upload.show();
  ClickCounter uploadCounter(upload);
  upload.findChild<LogView*>(QStringLiteral("1007"))->setFocus();
  PressAtFocus(upload, Qt::Key_Return);
  EXPECT_EQ(uploadCounter.Clicked(), "1 ");
}

// The whole page by keyboard: Enter starts the run, a second Enter does not stop it, and
// after the run Enter on "Upload results" saves the result and moves on.
TEST_F(Keyboard, TheTestRunPageRunsAndMovesOnByEnter) {
  app_.commands = {"sleep 1", "echo done"};
  QtPromptPage page(wizard_);
  PromptWindow window(wizard_, page);
  window.show();
  QPushButton* runTest = window.findChild<QPushButton*>(QString::number(kRunTestButton));
  ASSERT_EQ(window.focusWidget(), runTest);
  PressAtFocus(window, Qt::Key_Return);
  ASSERT_TRUE(window.controller().run() != nullptr);
  EXPECT_EQ(window.focusWidget(), &window.log());
  PressAtFocus(window, Qt::Key_Return);
  QPushButton* upload = window.findChild<QPushButton*>(QString::number(kUploadResultsButton));
  ASSERT_TRUE(WaitUntil([&] { return upload->isEnabled(); }, 30000));
  EXPECT_NE(window.log().bytes().find("done\n"), std::string::npos) << window.log().bytes();  // not stopped
  upload->setFocus();
  PressAtFocus(window, Qt::Key_Enter);
  EXPECT_EQ(window.result(), QDialog::Accepted);
  EXPECT_TRUE(std::filesystem::exists(OutputPath()));
}

// Enter starts the upload; a second one neither stops it nor starts another.
TEST_F(Keyboard, TheUploadPageUploadsByEnterAndASecondEnterChangesNothing) {
  app_.variables["$conntest"] = UPLOAD_STAND_IN_PATH;
  app_.variables["$userid"] = "hang";  // the stand-in waits until it is stopped
  QtUploadPage page(wizard_);
  UploadWindow window(wizard_, page);
  window.show();
  QPushButton* upload = window.findChild<QPushButton*>(QStringLiteral("1"));
  QPushButton* exit = window.findChild<QPushButton*>(QStringLiteral("2"));
  ASSERT_EQ(window.focusWidget(), upload);
  PressAtFocus(window, Qt::Key_Return);
  ASSERT_FALSE(upload->isEnabled());
  EXPECT_EQ(window.focusWidget(), window.findChild<LogView*>(QStringLiteral("1007")));
  PressAtFocus(window, Qt::Key_Return);
  QTest::qWait(UploadController::kStopMillis + 500);  // a stop would show by now
  EXPECT_EQ(exit->text().toStdString(), StringText(kTextStopUploading));
  ModalDriver driver;
  driver.Answer();
  exit->click();
  EXPECT_TRUE(WaitUntil([&] { return driver.done(); }, 30000));
}

}  // namespace
