// What a screen reader announces: each control's own name (the label it belongs to, or its
// own text), the password field as a password field that never reads out what was typed, and
// on every page a distinct name for each control the focus can reach.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QWidget>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "runner/process_texts.h"
#include "script/zentrik_app.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "texts/string_table.h"
#include "ui-qt/about_box.h"
#include "ui-qt/prompt_page.h"
#include "ui-qt/prompt_window.h"
#include "ui-qt/setup_page.h"
#include "ui-qt/setup_window.h"
#include "ui-qt/upload_page.h"
#include "ui-qt/upload_window.h"
#include "wizard/wizard_app.h"

namespace {

// Checks the pages through QAccessible, the interface that screen readers use, instead of reading
// the widgets' own properties. Accessible finds a control by its object name, which is the
// template id, and returns its interface; Text reads one kind of text from it. The fixture
// supplies the application, wizard and setup page from which the tests build their windows. One
// test compares exact names on the setup page, the other applies the general rule of distinct
// names to several windows.
QAccessibleInterface& Accessible(QWidget& window, const char* name) {
  QWidget* control = window.findChild<QWidget*>(QString::fromUtf8(name));
  EXPECT_NE(control, nullptr) << name;
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
  EXPECT_NE(accessible, nullptr) << name;
  return *accessible;
}

std::string Text(QAccessibleInterface& accessible, QAccessible::Text kind) {
  return accessible.text(kind).toStdString();
}

class Accessibility : public testing::Test {
 protected:
  // Works inside the temporary directory, so that files written under relative paths stay out of
  // the caller's directory.
  void SetUp() override {
    std::filesystem::current_path(dir_.path());
    SetOutputPath(dir_ / "qv3diag.out");
  }
  // Runs before the members are destroyed, so the process has left the temporary directory by the
  // time dir_ goes away.
  void TearDown() override { std::filesystem::current_path(savedDirectory_); }

  // Every control of `window` that the focus reaches has a name, and no two the same.
  static void ExpectDistinctNames(QWidget& window) {
    window.show();
    std::set<std::string> names;
    // Only direct children count; the inner widgets of a composite control are not controls of the
    // page.
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      // Tests the Tab bit, which StrongFocus includes. Controls that take focus only by click, or
      // not at all, are skipped.
      if (!(control->focusPolicy() & Qt::TabFocus)) continue;
      const std::string name = Text(*QAccessible::queryAccessibleInterface(control), QAccessible::Name);
      EXPECT_FALSE(name.empty()) << window.windowTitle().toStdString() << ": " << control->objectName().toStdString();
      // insert reports false in second when the name is already in the set, which is how a
      // duplicate shows up.
      EXPECT_TRUE(names.insert(name).second) << window.windowTitle().toStdString() << ": twice " << name;
    }
  }

  TempDir dir_;
  // Taken while the fixture is constructed, before SetUp changes the directory.
  std::filesystem::path savedDirectory_ = std::filesystem::current_path();
  // Declaration order matters from here on: the app needs dir_, the wizard needs the app and the
  // page needs the wizard.
  CZentrik_App app_{Qv3ndPath(), dir_.path().string()};
  WizardApp wizard_{app_, StringText(kTextProgramTitle)};
  QtSetupPage setupPage_{wizard_};
};

TEST_F(Accessibility, EachSetupControlHasItsOwnName) {
  SetupWindow window(wizard_, setupPage_);
  window.show();
  const std::map<std::string, std::string> names = {
      {"1001", "Output Path"},
      {"1000", "Account"},
      {"1002", "Mail domain"},
      {"1003", "Password"},
      {"1004", "Config Path"},
      {"1021", "treat complete email address as login account"},
      {"1", "Run Test"},
      {"2", "Exit !"},
      {"57670", "About..."},
      {"1011", "browse... Output Path"},
      {"1012", "browse... Config Path"},
      {"1014", "Hint"},
  };
  for (const auto& [id, name] : names) {
    EXPECT_EQ(Text(Accessible(window, id.c_str()), QAccessible::Name), name) << id;
  }
  // The note under the box describes it.
  EXPECT_EQ(Text(Accessible(window, "1021"), QAccessible::Description),
            "(Please mark on If you are current Corvane customer)");

  // Real text is typed in first, as an empty field could not show whether the value leaks it.
  window.findChild<QLineEdit*>(QStringLiteral("1003"))->setText(QStringLiteral("s3cret"));
  QAccessibleInterface& password = Accessible(window, "1003");
  EXPECT_TRUE(password.state().passwordEdit);
  EXPECT_EQ(password.role(), QAccessible::EditableText);
  EXPECT_EQ(Text(password, QAccessible::Value).find("s3cret"), std::string::npos);
  // The counter-check: an ordinary field must not report itself as a password field.
  EXPECT_FALSE(Accessible(window, "1000").state().passwordEdit);
}

TEST_F(Accessibility, EveryPageNamesEachControlTheFocusReachesDistinctly) {
  SetupWindow setup(wizard_, setupPage_);
  ExpectDistinctNames(setup);
  QtPromptPage promptPage(wizard_);
  PromptWindow prompt(wizard_, promptPage);
  ExpectDistinctNames(prompt);
  QtUploadPage uploadPage(wizard_);
  UploadWindow upload(wizard_, uploadPage);
  ExpectDistinctNames(upload);
  EXPECT_EQ(Text(Accessible(upload, "1016"), QAccessible::Name), "Upload status");
  CZentrik_About about(nullptr);
  ExpectDistinctNames(about);
}

}  // namespace
