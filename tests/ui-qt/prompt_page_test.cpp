// The test-run page driven by real runs: console commands that print, one that prints
// nothing, one that cannot start, the program's own probe; its states, stops, "Back", and
// the result file that "Upload results" writes.
#include "ui-qt/prompt_page.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "report/result_file.h"
#include "runner/process_texts.h"
#include "script/zentrik_app.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "tests/ui-qt/support/modal_driver.h"
#include "texts/string_table.h"
#include "ui-qt/log_view.h"
#include "ui-qt/page_style.h"
#include "ui-qt/prompt_window.h"
#include "wire/result_codes.h"
#include "wizard/page_loop.h"
#include "wizard/page_template.h"
#include "wizard/wizard_app.h"

namespace {

// A command of the program's own probe that ends at once with the result line: a refused
// connection, 10061.
std::string RefusedProbe() { return std::string(Qv3ndPath()) + " -case HTTP -host 127.0.0.1 -port 1"; }

// What the page shows of its controls: the status line, then per button whether it is
// enabled ("on"/"off") or hidden ("-"), the Exit button by its caption, and the notes.
std::string StateOf(PromptWindow& window) {
  const auto control = [&](int id) { return window.findChild<QWidget*>(QString::number(id)); };
  const auto button = [&](int id) {
    QWidget* made = control(id);
    return made->isHidden() ? std::string("-") : std::string(made->isEnabled() ? "on" : "off");
  };
  auto* exit = qobject_cast<QPushButton*>(control(kExitButton));
  const bool notes = !control(kNotesFrame)->isHidden() && !control(kNotesText)->isHidden();
  return qobject_cast<QLabel*>(control(kStatusLine))->text().toStdString() + " | run " + button(kRunTestButton) +
         " | upload " + button(kUploadResultsButton) + " | back " + button(kBackButton) + " | exit " +
         (exit->isHidden() ? "-" : exit->text().toStdString() + " " + button(kExitButton)) + " | about " +
         button(kAboutButton) + " | notes " + (notes ? "shown" : "-");
}

std::string Ready() {
  return std::string(StringText(kTextRunPageHint)) +
         " | run on | upload off | back on | exit Exit on | about on | notes -";
}
std::string Running() {
  return std::string(StringText(kTextRunStarted)) +
         " | run off | upload off | back off | exit Stop Running on | about on | notes -";
}
std::string Finished() {
  return std::string(StringText(kTextRunFinished)) + " | run off | upload on | back - | exit - | about - | notes shown";
}
std::string Interrupted() {
  return std::string(StringText(kTextRunInterrupted)) +
         " | run off | upload off | back on | exit Exit System on | about on | notes -";
}

class PromptPageTest : public testing::Test {
 protected:
  void SetUp() override { SetOutputPath(dir_ / "qv3diag.out"); }

  // A window of the page, shown, for a run of `commands`.
  PromptWindow& Open(const std::vector<std::string>& commands) {
    app_.commands.assign(commands.begin(), commands.end());
    window_ = std::make_unique<PromptWindow>(wizard_, page_);
    window_->show();
    return *window_;
  }
  QPushButton& Button(int id) const { return *window_->findChild<QPushButton*>(QString::number(id)); }
  std::string State() const { return StateOf(*window_); }
  const std::string& Log() const { return window_->log().bytes(); }
  bool LogHas(const std::string& text) const {
    return WaitUntil([&] { return Log().find(text) != std::string::npos; }, 30000);
  }
  bool Ended() const {
    return WaitUntil([&] { return State() == Finished() || State() == Interrupted(); }, 60000);
  }

  TempDir dir_;
  CZentrik_App app_{Qv3ndPath(), dir_.path().string()};
  WizardApp wizard_{app_, StringText(kTextProgramTitle)};
  QtPromptPage page_{wizard_};
  std::unique_ptr<PromptWindow> window_;
};

TEST_F(PromptPageTest, ARunGoesFromReadyThroughRunningToFinished) {
  Open({"echo one", "true", "no-such-program-qv3", "sleep 1"});
  EXPECT_EQ(State(), Ready());
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(window_->focusWidget(), &Button(kRunTestButton));
  Button(kRunTestButton).click();
  ASSERT_TRUE(LogHas(std::string(StringText(kTextStartTesting)) + "sleep 1"));
  EXPECT_EQ(State(), Running());
  ASSERT_TRUE(Ended());
  EXPECT_EQ(State(), Finished());
  EXPECT_TRUE(window_->isVisible());
  // The commands in order, the printing one's output, nothing of the one that cannot start.
  const std::string marker = std::string("\r\n--****--\r\n") + StringText(kTextStartTesting);
  EXPECT_NE(Log().find(marker + "echo one\r\n \r\none\n" + marker + "true\r\n \r\n" + marker +
                       "no-such-program-qv3\r\n \r\n" + marker + "sleep 1\r\n \r\n"),
            std::string::npos)
      << Log();
  // The close box now ends the page with 2, and no result file is written.
  window_->close();
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(window_->result(), QDialog::Rejected);
  EXPECT_FALSE(std::filesystem::exists(OutputPath()));
}

TEST_F(PromptPageTest, StopDuringACommandInterruptsAndThePageStays) {
  Open({"echo one", "sleep 20", "echo never"});
  Button(kRunTestButton).click();
  ASSERT_TRUE(LogHas(std::string(StringText(kTextStartTesting)) + "sleep 20"));
  Button(kExitButton).click();
  ASSERT_TRUE(Ended());
  EXPECT_EQ(State(), Interrupted());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_NE(Log().find("one\n"), std::string::npos);
  EXPECT_EQ(Log().find("never"), std::string::npos);
  // Now Exit leaves: the page ends with 2.
  Button(kExitButton).click();
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(window_->result(), QDialog::Rejected);
}

TEST_F(PromptPageTest, StopBetweenTwoCommandsInterruptsAndThePageStays) {
  Open(std::vector<std::string>(300, "true"));
  Button(kRunTestButton).click();
  ASSERT_TRUE(LogHas(std::string(StringText(kTextStartTesting)) + "true"));
  // The close box at a moment when the run lives and no command is running.
  const RunJob& run = *window_->controller().run();
  while (run.runActive && run.commandRunning) {
  }
  ASSERT_TRUE(run.runActive);
  window_->close();
  QTest::keyClick(window_.get(), Qt::Key_Escape);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(State(), Interrupted());
  EXPECT_TRUE(window_->isVisible());
  EXPECT_TRUE(Log().starts_with(StringText(kTextLogHeading))) << Log();
}

TEST_F(PromptPageTest, EscAtOnceAfterRunTestStopsTheRun) {
  Open({"sleep 20"});
  Button(kRunTestButton).click();
  QTest::keyClick(window_.get(), Qt::Key_Escape);
  ASSERT_TRUE(Ended());
  EXPECT_EQ(State(), Interrupted());
  EXPECT_TRUE(window_->isVisible());
}

TEST_F(PromptPageTest, AFinishedRunSavesItsLogAsTheResultFile) {
  Open({RefusedProbe(), "printf caf\\351-\\342\\202\\254"});
  Button(kRunTestButton).click();
  ASSERT_TRUE(Ended());
  ASSERT_EQ(State(), Finished());
  // The window shows the result label as its text and 8-bit bytes in their reading.
  const QString shown = window_->log().toPlainText();
  EXPECT_TRUE(shown.contains(QString::fromUtf8("\n回傳錯誤: 10061\n"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QString::fromUtf8("café-€"))) << shown.toStdString();
  const std::string log = Log();
  ASSERT_NE(log.find(std::string("\r\r\n") + kResultLabel + "10061\r\r\n"), std::string::npos) << log;
  Button(kUploadResultsButton).click();
  EXPECT_EQ(window_->result(), QDialog::Accepted);
  EXPECT_EQ(page_.backRequested, 0);
  EXPECT_EQ(CapturedLog(), log);
  // After the head and its empty line: the log with LF line ends, each written as CR LF.
  std::string body;
  for (const char c : WithoutCrBeforeLf(log)) body += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string file = ReadFileBytes(OutputPath());
  const size_t head = file.find("\r\n\r\n");
  ASSERT_NE(head, std::string::npos) << file;
  EXPECT_EQ(file.substr(head + 4), body + "\r\n\r\n.\r\n");
}

// No upload of a result file that is not there: the page stays with the message, until a
// later "Upload results" can write the file.
TEST_F(PromptPageTest, AnUnwritableOutputPathIsShownAndThePageStays) {
  const std::string path = dir_ / "no-such-folder/qv3diag.out";
  const std::string notSaved = std::string(StringText(kTextResultNotSaved)) + " '" + path + "'";
  SetOutputPath(path);
  Open({"echo one"});
  Button(kRunTestButton).click();
  ASSERT_TRUE(Ended());
  {
    ModalDriver driver;
    driver.Answer();
    Button(kUploadResultsButton).click();
    ASSERT_EQ(driver.messages().size(), 1u);
    EXPECT_EQ(driver.messages()[0].text.toStdString(), notSaved);
    EXPECT_EQ(driver.messages()[0].icon, QMessageBox::Critical);
    EXPECT_EQ(driver.messages()[0].caption.toStdString(), StringText(kTextProgramTitle));
  }
  EXPECT_TRUE(window_->isVisible());
  EXPECT_NE(window_->result(), QDialog::Accepted);
  EXPECT_EQ(qobject_cast<QLabel*>(window_->findChild<QWidget*>(QString::number(kStatusLine)))->text().toStdString(),
            notSaved);
  std::filesystem::create_directory(dir_ / "no-such-folder");
  Button(kUploadResultsButton).click();
  EXPECT_EQ(window_->result(), QDialog::Accepted);
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(PromptPageTest, UploadResultsDuringARunStopsItAndGoesOnLaterWhilePainting) {
  Open({"sleep 20"});
  Button(kRunTestButton).click();
  ASSERT_TRUE(LogHas(std::string(StringText(kTextStartTesting)) + "sleep 20"));
  // The button is disabled while the run lives; its handler still answers.
  window_->controller().Press(kUploadResultsButton);
  EXPECT_EQ(window_->findChild<QLabel*>("65535")->text().toStdString(), StringText(kTextClosingSoon));
  // The window's events go on meanwhile.
  int ticks = 0;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
  tick.start(100);
  EXPECT_FALSE(WaitUntil([&] { return !window_->isVisible(); }, PromptController::kLeaveMillis - 1000));
  EXPECT_GE(ticks, 20);
  EXPECT_TRUE(WaitUntil([&] { return !window_->isVisible(); }, 3000));
  EXPECT_EQ(window_->result(), QDialog::Accepted);
  EXPECT_EQ(page_.backRequested, 0);
  EXPECT_TRUE(ReadFileBytes(OutputPath()).empty());
}

// The page in the page loop, between stand-ins for the setup and upload pages.
class StandInPage : public WizardPage {
 public:
  int visits = 0;

 protected:
  int RunWindow() override {
    ++visits;
    QDialog window;
    QTimer::singleShot(0, &window, &QDialog::accept);
    return RunPageWindow(window);
  }
};

TEST_F(PromptPageTest, BackAfterAnInterruptedRunGivesTheSetupPageThenAFreshReadyPage) {
  app_.commands = {"echo one", "sleep 20"};
  StandInPage setup, upload;
  std::vector<std::string> states;
  ModalDriver driver;
  driver
      .Then<QDialog>([&](QDialog& dialog) {
        auto& window = dynamic_cast<PromptWindow&>(dialog);
        states.push_back(StateOf(window));
        window.findChild<QPushButton*>(QString::number(kRunTestButton))->click();
        ASSERT_TRUE(WaitUntil([&] { return window.log().bytes().find("sleep 20") != std::string::npos; }));
        window.findChild<QPushButton*>(QString::number(kExitButton))->click();
        ASSERT_TRUE(WaitUntil([&] { return StateOf(window) == Interrupted(); }, 30000));
        window.findChild<QPushButton*>(QString::number(kBackButton))->click();
      })
      .Then<QDialog>([&](QDialog& dialog) {
        auto& window = dynamic_cast<PromptWindow&>(dialog);
        states.push_back(StateOf(window));
        EXPECT_TRUE(window.log().bytes().empty());
        EXPECT_TRUE(window.log().toPlainText().isEmpty());
        window.findChild<QPushButton*>(QString::number(kExitButton))->click();
      });
  RunPageLoop(setup, page_, upload, [] { ADD_FAILURE() << "a window could not be made"; });
  EXPECT_EQ(setup.visits, 2);
  EXPECT_EQ(upload.visits, 0);
  EXPECT_EQ(states, std::vector<std::string>({Ready(), Ready()}));
}

}  // namespace

namespace {

// After the run the verdict list gives one line per command below the log, which gives way
// to it at every size; choosing a line brings that command's header to the log's top.
TEST_F(PromptPageTest, AfterTheRunTheVerdictListShowsEachCommandAndFindsItInTheLog) {
  std::vector<std::string> commands = {RefusedProbe(), "no-such-program-qv3"};
  for (int i = 0; i < 60; ++i) commands.push_back("echo line-" + std::to_string(i));
  commands.push_back("echo line-0");  // shown like an earlier one: its own header is found
  Open(commands);
  auto* list = window_->findChild<QListWidget*>(QString::number(kVerdictList));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isHidden());
  Button(kRunTestButton).click();
  ASSERT_TRUE(Ended());
  ASSERT_EQ(State(), Finished());
  ASSERT_FALSE(list->isHidden());
  ASSERT_EQ(list->count(), static_cast<int>(commands.size()) + 1);
  EXPECT_EQ(list->item(0)->text().toStdString(), "63 tests: 61 passed, 2 failed, 0 not run");
  EXPECT_EQ(list->item(1)->text().toStdString(), "\u2718  HTTP  10061  the server refused the connection");
  EXPECT_EQ(list->item(2)->text().toStdString(), "\u2718  RUN  the program cannot be started");
  EXPECT_EQ(list->item(3)->text().toStdString(), "\u2714  RUN  ended with status 0");

  for (const QSize size : {window_->size(), window_->size() + QSize(300, 200)}) {
    window_->resize(size);
    const QRect logPlace = window_->log().geometry();
    const QRect listPlace = list->geometry();
    EXPECT_LT(logPlace.bottom(), listPlace.top());
    EXPECT_EQ(logPlace.left(), listPlace.left());
    EXPECT_EQ(logPlace.width(), listPlace.width());
    EXPECT_GE(listPlace.height(), 3 * list->sizeHintForRow(0));
    EXPECT_TRUE(window_->rect().contains(listPlace));
    for (const int below : {kUploadResultsButton, kNotesFrame}) {
      EXPECT_FALSE(listPlace.intersects(window_->findChild<QWidget*>(QString::number(below))->geometry())) << below;
    }
  }

  // The chosen command's header: the log's caret on it, in view, at the top where the log
  // can scroll that far.
  LogView& log = window_->log();
  const auto chosenLine = [&] { return log.textCursor().block().text().toStdString(); };
  const auto inView = [&] { return log.viewport()->rect().contains(log.cursorRect()); };
  const auto topLine = [&] { return log.cursorForPosition(QPoint(4, 4)).block().text().toStdString(); };
  const std::string header = StringText(kTextStartTesting);
  WaitUntil([&] { return log.toPlainText().endsWith(QStringLiteral("line-0\n")); }, 10000);
  list->setCurrentRow(40);  // echo line-37
  EXPECT_EQ(chosenLine(), header + "echo line-37");
  EXPECT_EQ(topLine(), header + "echo line-37");
  list->setCurrentRow(3);  // the first "echo line-0"
  EXPECT_EQ(topLine(), header + "echo line-0");
  const int first = log.textCursor().blockNumber();
  list->setCurrentRow(63);  // the second, near the end
  EXPECT_EQ(chosenLine(), header + "echo line-0");
  EXPECT_GT(log.textCursor().blockNumber(), first);
  EXPECT_TRUE(inView());

  // The upload page sums the same run up.
  Button(kUploadResultsButton).click();
  EXPECT_EQ(CapturedVerdicts().size(), commands.size());
}

TEST_F(PromptPageTest, AnInterruptedRunListsTheStoppedAndTheUnreachedCommands) {
  Open({"echo one", "sleep 20", "echo never"});
  Button(kRunTestButton).click();
  ASSERT_TRUE(LogHas(std::string(StringText(kTextStartTesting)) + "sleep 20"));
  Button(kExitButton).click();
  ASSERT_TRUE(Ended());
  auto* list = window_->findChild<QListWidget*>(QString::number(kVerdictList));
  ASSERT_FALSE(list->isHidden());
  ASSERT_EQ(list->count(), 4);
  EXPECT_EQ(list->item(0)->text().toStdString(), "3 tests: 1 passed, 0 failed, 2 not run");
  EXPECT_EQ(list->item(2)->text().toStdString(), "\u2013  RUN  stopped");
  EXPECT_EQ(list->item(3)->text().toStdString(), "\u2013  RUN  not reached");
}

}  // namespace
