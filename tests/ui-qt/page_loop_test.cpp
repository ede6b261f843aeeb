// The page loop's report of a window that cannot be made, in a message box.
#include "wizard/page_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ui-qt/support/modal_driver.h"
#include "tests/wizard/scripted_page.h"
#include "ui-qt/message_box.h"

namespace {

// Runs the page loop with scripted pages, the setup page giving 1 and the prompt page -1, and
// checks that the loop calls its failure callback, whose message box the driver records and
// answers.
TEST(PageLoop, AWindowThatCannotBeMadeIsToldInAMessageBox) {
  std::string trace;
  ScriptedPage setup('f', trace), prompt('g', trace), upload('h', trace);
  setup.Script({1});
  prompt.Script({-1});
  ModalDriver driver;
  // The answer is arranged before the loop starts, because the box holds up RunPageLoop until it
  // is closed.
  driver.Answer();
  RunPageLoop(setup, prompt, upload, [] { ShowMessage(nullptr, "caption", "no window", MessageIcon::kError); });
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(driver.messages()[0].caption, "caption");
  EXPECT_EQ(driver.messages()[0].text, "no window");
  EXPECT_EQ(driver.messages()[0].icon, QMessageBox::Critical);
  EXPECT_EQ(driver.messages()[0].buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
}

}  // namespace
