// At the program's end the page objects go: a fetch, a run or an upload that still runs then
// is stopped, and nothing of it is left, neither thread nor child.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "runner/process_texts.h"
#include "script/zentrik_app.h"
#include "tests/support/run_program.h"
#include "tests/support/scripted_server.h"
#include "tests/support/temp_dir.h"
#include "tests/ui-qt/support/modal_driver.h"
#include "tests/ui-qt/support/processes.h"
#include "texts/string_table.h"
#include "ui-qt/prompt_page.h"
#include "ui-qt/prompt_window.h"
#include "ui-qt/setup_page.h"
#include "ui-qt/setup_window.h"
#include "ui-qt/stop_signals.h"
#include "ui-qt/upload_page.h"
#include "ui-qt/upload_window.h"
#include "wizard/wizard_app.h"

namespace {

// The run's command, as its command line reads in /proc.
const std::string kRunChild(
    "sleep\0"
    "41.25",
    11);
// The upload's child, by the report mailbox on its command line.
const std::string kUploadChild = "marker-43";

std::string FirstLine(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  return line;
}

// The threads of this process that carry its own name: the main thread and the threads it
// started without naming them, as the runs and uploads do (Qt names its own).
int UnnamedThreads() {
  const std::string name = FirstLine("/proc/self/comm");
  int threads = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
    if (FirstLine(entry.path() / "comm") == name) ++threads;
  }
  return threads;
}

TEST(ProgramEnd, NoThreadOrChildOutlivesThePages) {
  TempDir dir;
  CZentrik_App app{Qv3ndPath(), dir.path().string()};
  app.commands = {"sleep 41.25"};
  app.variables["$conntest"] = UPLOAD_STAND_IN_PATH;
  app.variables["$userid"] = "hang";
  app.variables["$rpt-email"] = kUploadChild + "@corvane.example";
  SetOutputPath(dir / "qv3diag.out");
  WizardApp wizard{app, StringText(kTextProgramTitle)};
  const int threadsBefore = UnnamedThreads();
  {
    QtPromptPage prompt(wizard);
    QtUploadPage upload(wizard);
    {
      PromptWindow run(wizard, prompt);
      run.findChild<QPushButton*>("1008")->click();
      UploadWindow send(wizard, upload);
      send.findChild<QPushButton*>("1")->click();
      ASSERT_TRUE(WaitUntil(
          [] { return ProcessWithCommandLineRuns(kRunChild) && ProcessWithCommandLineRuns(kUploadChild); }, 30000));
    }
    // The windows are gone, the run and the upload go on until the page objects go.
    EXPECT_TRUE(ProcessWithCommandLineRuns(kUploadChild));
    EXPECT_GT(UnnamedThreads(), threadsBefore) << "the run's and the upload's threads are counted";
  }
  EXPECT_FALSE(ProcessWithCommandLineRuns(kRunChild));
  EXPECT_FALSE(ProcessWithCommandLineRuns(kUploadChild));
  // A thread that Qt starts meanwhile carries the process's name until it names itself.
  EXPECT_TRUE(WaitUntil([&] { return UnnamedThreads() <= threadsBefore; }, 1000))
      << UnnamedThreads() << " threads, " << threadsBefore << " before";
}

// A signal (the desktop session ends, a kill) closes the page even while its run lives, where
// Exit would only stop the run, and the page object then leaves nothing of the run behind.
TEST(ProgramEnd, AStopSignalClosesThePageAndLeavesNothingRunning) {
  const std::string child(
      "sleep\0"
      "41.5",
      10);
  TempDir dir;
  CZentrik_App app{Qv3ndPath(), dir.path().string()};
  app.commands = {"sleep 41.5"};
  WizardApp wizard{app, StringText(kTextProgramTitle)};
  QObject watchOwner;
  CloseWindowsOnStopSignals(watchOwner);
  {
    QtPromptPage prompt(wizard);
    ModalDriver driver;
    driver.Then<PromptWindow>([&](PromptWindow& window) {
      window.findChild<QPushButton*>("1008")->click();
      ASSERT_TRUE(WaitUntil([&] { return ProcessWithCommandLineRuns(child); }, 30000));
      std::raise(SIGTERM);
    });
    EXPECT_EQ(prompt.DoModal(), 2);
  }
  EXPECT_FALSE(ProcessWithCommandLineRuns(child));
}

// A signal during the setup page's fetch from a server that never answers closes the page at
// once, and the fetch's child goes with it, where it used to wait for the server to give up.
TEST(ProgramEnd, AStopSignalDuringAFetchClosesTheSetupPageAndEndsTheFetch) {
  ScriptedServer silent({ReadUntil("\r\n\r\n"), ReadUntil("")});
  const std::string child = std::string("-port") + '\0' + std::to_string(silent.port());
  TempDir dir;
  const std::filesystem::path savedDirectory = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  CZentrik_App app{Qv3ndPath(), dir.path().string()};
  WizardApp wizard{app, StringText(kTextProgramTitle)};
  QObject watchOwner;
  CloseWindowsOnStopSignals(watchOwner);
  QElapsedTimer signalled;
  {
    QtSetupPage setup(wizard);
    ModalDriver driver;
    driver.Then<SetupWindow>([&](SetupWindow& window) {
      for (const auto& [id, text] : {std::pair{"1000", "a"}, {"1002", "d"}, {"1003", "p"}}) {
        window.findChild<QLineEdit*>(id)->setText(QString::fromLatin1(text));
      }
      window.findChild<QLineEdit*>("1004")->setText(QStringLiteral("http://127.0.0.1:%1/x.conf").arg(silent.port()));
      window.findChild<QPushButton*>("1")->click();
      ASSERT_TRUE(WaitUntil([&] { return ProcessWithCommandLineRuns(child); }, 30000));
      QTest::qWait(300);  // the child has asked, and waits
      signalled.start();
      std::raise(SIGTERM);
    });
    EXPECT_EQ(setup.DoModal(), 2);
    EXPECT_LT(signalled.elapsed(), 1000);
  }
  EXPECT_FALSE(ProcessWithCommandLineRuns(child));
  std::filesystem::current_path(savedDirectory);
}

}  // namespace
