// The setup page in its window: what a visit shows, "Run Test" with each failure's message,
// icon and focus, the run's variables from the fields, the fetch of an "http://" script from
// a real nginx and its failure, the consent question, the browse buttons, and a return to
// the page initialised afresh.
#include "ui-qt/setup_page.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <functional>

#include "platform/clock.h"
#include "runner/process_texts.h"
#include "script/deployment.h"
#include "script/zentrik_app.h"
#include "tests/support/environment.h"
#include "tests/support/nginx_server.h"
#include "tests/support/scripted_server.h"
#include "tests/support/temp_dir.h"
#include "tests/ui-qt/support/modal_driver.h"
#include "tests/ui-qt/support/processes.h"
#include "tests/wizard/scripted_page.h"
#include "texts/string_table.h"
#include "ui-qt/setup_window.h"
#include "wire/probe_options.h"
#include "wizard/page_loop.h"
#include "wizard/wizard_app.h"

namespace {

// The window's controls carry their numeric ids as object names, so "1000" finds the child of that
// name. findChild also matches the type and gives null when either differs, so an id passed here
// must belong to a QLineEdit; the hint line "1014" is one too.
QLineEdit* Field(QWidget& window, const char* id) { return window.findChild<QLineEdit*>(QString::fromLatin1(id)); }
QPushButton* Button(QWidget& window, const char* id) { return window.findChild<QPushButton*>(QString::fromLatin1(id)); }
QCheckBox* FullAddressBox(QWidget& window) { return window.findChild<QCheckBox*>(QStringLiteral("1021")); }

// `text` with each blank a no-break space, in UTF-8.
std::string WithNoBreakSpaces(std::string_view text) {
  // Going byte by byte is correct for UTF-8, since the bytes of a multi-byte character are all
  // 0x80 or above and cannot be mistaken for a blank. "a b" becomes the four bytes a, C2, A0, b.
  std::string kept;
  for (const char c : text) kept += c == ' ' ? std::string("\xC2\xA0") : std::string(1, c);
  return kept;
}

// Types `path` into a file dialog's name field and accepts it, as a user would.
void ChooseInDialog(QFileDialog& dialog, const std::string& path) {
  // "fileNameEdit" is the object name inside Qt's own file dialog widget; a native platform dialog
  // has no such child to find.
  dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QString::fromStdString(path));
  // QFileDialog declares accept() protected while QDialog has it public. The call through the base
  // still reaches QFileDialog's override, as the function is virtual, so the typed name is checked
  // as on a real press.
  static_cast<QDialog&>(dialog).accept();
}

// One visit's window over a script state in a fresh working folder (a fetch puts its
// script there).
class SetupPageTest : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::current_path(dir.path()); }
  // Runs before the fixture's members are destroyed, so the process has already left the temporary
  // folder when `dir` goes, and the next test starts from the original directory.
  void TearDown() override { std::filesystem::current_path(savedDirectory); }

  // Makes the window directly, without the page's DoModal, so a test can go on after a press. The
  // caller owns it, which keeps result() and the fields readable after the window has closed.
  std::unique_ptr<SetupWindow> Open() {
    auto window = std::make_unique<SetupWindow>(wizard, setup);
    window->show();
    return window;
  }
  // Replaces whatever the script put into the three fields on opening; an empty string therefore
  // empties a field and does not leave it as it was.
  void Fill(QWidget& window, const char* account, const char* domain, const char* password) {
    Field(window, "1000")->setText(QString::fromUtf8(account));
    Field(window, "1002")->setText(QString::fromUtf8(domain));
    Field(window, "1003")->setText(QString::fromUtf8(password));
  }

  // Declared first, so it is made before the objects below and destroyed after them, and is in
  // force for the whole life of the page and its windows.
  const ScopedProxy noProxy{std::nullopt};
  TempDir dir;
  // Initialised while the fixture is constructed, which is before SetUp() changes the directory;
  // read any later it would hold the temporary folder.
  std::filesystem::path savedDirectory = std::filesystem::current_path();
  // Members are made in the order of declaration, and each of these three needs the one before:
  // `app` takes its folder from `dir`, `wizard` takes `app`, and `setup` takes `wizard`. Keep that
  // order.
  CZentrik_App app{"/opt/qv3nd/qv3nd", dir.path().string()};
  WizardApp wizard{app, StringText(kTextProgramTitle)};
  QtSetupPage setup{wizard};
};

TEST_F(SetupPageTest, AFirstVisitWritesTheDefaultScriptAndShowsTheDefaults) {
  const auto window = Open();
  // The test wrote no script and the folder is fresh, so the file can only come from opening the
  // window.
  EXPECT_TRUE(std::filesystem::exists(app.scriptPath));
  EXPECT_EQ(Field(*window, "1001")->text().toStdString(), app.resultPath);
  EXPECT_EQ(Field(*window, "1004")->text().toStdString(), app.scriptPath);
  EXPECT_EQ(Field(*window, "1000")->text(), "");
  EXPECT_FALSE(FullAddressBox(*window)->isChecked());
  EXPECT_TRUE(Field(*window, "1014")->isVisible());
  EXPECT_EQ(Field(*window, "1014")->text().toStdString(), StringText(kTextAccountNotReady));
  EXPECT_EQ(window->focusWidget(), Field(*window, "1001"));
  EXPECT_EQ(Field(*window, "1003")->echoMode(), QLineEdit::Password);
  EXPECT_TRUE(Button(*window, "1")->isDefault());
  EXPECT_EQ(window->windowTitle().toStdString(), StringText(kTextProgramTitle));
  // The phone number is compared with no-break spaces in it, so a line wrap in the label cannot
  // split it; the other blanks of the sentence are ordinary ones.
  EXPECT_EQ(window->findChild<QLabel*>("cautions")->text().toStdString(),
            std::string("For status tracking, information such as network, browser and mail related setting will "
                        "be gathered and uploaded to Corvane. Stop test and contact us by ") +
                deployment::kSupportMailbox + "; " + WithNoBreakSpaces(deployment::kSupportPhone) +
                " for any concern.");
}

TEST_F(SetupPageTest, AReadyScriptFillsTheAccountAndSaysSo) {
  // Written before Open(), because the page reads the script when its window is made. Each line
  // gives the variable's name, a blank and its value, and each shows up in one control below.
  WriteFileBytes(app.scriptPath, "$userid joe\r\n$domain d.example\r\n$pass pw\r\n$use_full_email true\r\n");
  const auto window = Open();
  EXPECT_EQ(Field(*window, "1000")->text(), "joe");
  EXPECT_EQ(Field(*window, "1002")->text(), "d.example");
  EXPECT_EQ(Field(*window, "1003")->text(), "pw");
  EXPECT_TRUE(FullAddressBox(*window)->isChecked());
  EXPECT_EQ(Field(*window, "1014")->text().toStdString(), StringText(kTextAccountReady));
}

TEST_F(SetupPageTest, AFailingStepShowsItsMessageAndTheFocusAndThePageStays) {
  // The rows below keep only a pointer into this string, so it has to outlive `cases`.
  const std::string longValue(kUserLimit + 1, 'x');  // one more than the child's field holds
  // Each row has a single fault and is otherwise complete, so its message can have only one cause.
  // The first five rows fail on a field, which then gets the focus; the last two fail on the
  // script and leave the focus alone.
  const struct {
    const char* script;
    const char* account;
    const char* domain;
    const char* password;
    const char* scriptField;  // empty: the default script
    std::string text;
    QMessageBox::Icon icon;
    const char* focus;  // the field with the focus afterwards; null: where it was
  } cases[] = {
      {"RUN x\r\n", "", "d", "p", "", StringText(kTextAccountMissing), QMessageBox::Information, "1000"},
      {"RUN x\r\n", "a", "", "p", "", StringText(kTextAccountMissing), QMessageBox::Information, "1002"},
      {"RUN x\r\n", "a", "d", "", "", StringText(kTextPasswordMissing), QMessageBox::Information, "1003"},
      {"RUN x\r\n", longValue.c_str(), "d", "p", "", StringText(kTextAccountTooLong), QMessageBox::Information, "1000"},
      {"RUN x\r\n", "a", "d", longValue.c_str(), "", StringText(kTextPasswordTooLong), QMessageBox::Information,
       "1003"},
      {"$pass\r\n", "a", "d", "p", "", StringText(kTextNoCommands), QMessageBox::Critical, nullptr},
      {"RUN x\r\n", "a", "d", "p", "/nonexistent/s.conf",
       std::string(StringText(kTextScriptUnreadable)) + " '/nonexistent/s.conf'", QMessageBox::Critical, nullptr},
  };
  for (const auto& c : cases) {
    // Rewritten in each round before the window opens, as the rows need different scripts: "$pass"
    // alone holds no command, while "RUN x" holds one.
    WriteFileBytes(app.scriptPath, c.script);
    const auto window = Open();
    Fill(*window, c.account, c.domain, c.password);
    // Tests the first character: for "" that is the terminating NUL, so the field keeps the
    // default path it was opened with.
    if (*c.scriptField) Field(*window, "1004")->setText(c.scriptField);
    // The focus starts on a field that no row names, so a focus moved to the faulty field and one
    // left in place can be told apart.
    Field(*window, "1001")->setFocus();
    ModalDriver driver;
    // The answer is queued before the press, since the message box opens inside click(), which
    // does not return until the box is closed.
    driver.Answer();
    Button(*window, "1")->click();
    ASSERT_EQ(driver.messages().size(), 1u) << c.text;
    const SeenMessage& seen = driver.messages()[0];
    EXPECT_EQ(seen.text.toStdString(), c.text);
    EXPECT_EQ(seen.icon, c.icon) << c.text;
    EXPECT_EQ(seen.caption.toStdString(), StringText(kTextProgramTitle));
    EXPECT_EQ(seen.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    EXPECT_EQ(window->focusWidget(), Field(*window, c.focus ? c.focus : "1001")) << c.text;
    EXPECT_TRUE(window->isVisible()) << c.text;
    // 0 is also the value of QDialog::Rejected, so this alone would not show that the page stayed;
    // it counts together with isVisible() above.
    EXPECT_EQ(window->result(), 0) << c.text;
  }
}

// A wrong Config Path is told once: the field emptied, "Run Test" takes the script before it.
TEST_F(SetupPageTest, AnEmptiedConfigPathAfterAWrongOneRunsTheScriptBeforeIt) {
  WriteFileBytes(app.scriptPath, "RUN x\r\n");
  const auto window = Open();
  Fill(*window, "a", "d", "p");
  Field(*window, "1004")->setText(QStringLiteral("/nonexistent/s.conf"));
  ModalDriver driver;
  driver.Answer();
  Button(*window, "1")->click();
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(driver.messages()[0].text.toStdString(),
            std::string(StringText(kTextScriptUnreadable)) + " '/nonexistent/s.conf'");
  // Run Test now has no path to read and falls back on the script at app.scriptPath, whose single
  // command "x" is expected below.
  Field(*window, "1004")->clear();
  Button(*window, "1")->click();
  // Still the one message of the first press: the second press told nothing. Only one answer was
  // queued, so a further box would have had none.
  EXPECT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(window->result(), QDialog::Accepted);
  EXPECT_EQ(app.commands, std::list<std::string>{"x"});
}

TEST_F(SetupPageTest, AStoppedRunKeepsEveryCharacterTyped) {
  WriteFileBytes(app.scriptPath, "$domain from-script\r\nRUN x\r\n");
  const auto window = Open();
  const QString longAccount(600, 'a');
  // This also empties the domain that the script filled in on opening. The press reads
  // "from-script" back into the empty field, so account and domain count as given and the missing
  // password is what stops the run.
  Fill(*window, "", "", "");
  Field(*window, "1000")->setText(longAccount);
  ModalDriver driver;
  driver.Answer();
  Button(*window, "1")->click();
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(driver.messages()[0].text.toStdString(), StringText(kTextPasswordMissing));
  EXPECT_EQ(Field(*window, "1000")->text(), longAccount);
  EXPECT_EQ(Field(*window, "1002")->text(), "from-script");
}

TEST_F(SetupPageTest, RunTestStoresTheAccountAndGoesOn) {
  // The three variables are named without values, so what the commands receive comes from the
  // fields typed below.
  WriteFileBytes(app.scriptPath, "$userid\r\n$domain\r\n$pass\r\nRUN echo $userid $email\r\n");
  const auto window = Open();
  Fill(*window, "joe", "d.example", "pw");
  // With the box checked, "$userid" is no longer the bare "joe" but account, "@" and domain, the
  // same as "$email".
  FullAddressBox(*window)->setChecked(true);
  Field(*window, "1001")->setText(QString::fromStdString(dir / "result.out"));
  Button(*window, "1")->click();
  EXPECT_EQ(window->result(), QDialog::Accepted);
  const std::string account = "joe";
  EXPECT_EQ(app.variables["$userid"], account + "@d.example");
  EXPECT_EQ(app.variables["$email"], account + "@d.example");
  // The script does not mention this variable; the run sets it from the domain field.
  EXPECT_EQ(app.variables["$rpt-smtp"], "d.example");
  // Both variables in "echo $userid $email" are already replaced when the command enters the list,
  // so the full address stands there twice.
  EXPECT_EQ(app.commands.front(), "echo " + account + "@d.example " + account + "@d.example");
  EXPECT_EQ(OutputPath(), dir / "result.out");
}

TEST_F(SetupPageTest, EnterIsRunTestAndEscIsExit) {
  // Account, domain, password and a command are all present, so Enter can start the run with no
  // typing and no message to answer.
  WriteFileBytes(app.scriptPath, "$userid u\r\n$domain d\r\n$pass p\r\nRUN x\r\n");
  ModalDriver driver;
  driver.Then<SetupWindow>([](SetupWindow& w) { QTest::keyClick(&w, Qt::Key_Return); });
  // DoModal() gives the wizard's own codes: 1 when the page goes on, 2 when it is left. They
  // differ from QDialog's, where a rejected dialog gives 0. The queued step runs while DoModal()
  // is waiting in the window.
  EXPECT_EQ(setup.DoModal(), 1);
  ModalDriver escape;
  escape.Then<SetupWindow>([](SetupWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); });
  EXPECT_EQ(setup.DoModal(), 2);
}

TEST_F(SetupPageTest, TheBrowseButtonsFillTheFieldAndTheProcessWideText) {
  // The script dialog takes existing files only, so the file to choose must be there first.
  WriteFileBytes(dir / "other.conf", "RUN x\r\n");
  const auto window = Open();
  {
    // A file in a folder that does not exist is told, and the dialog asks again.
    ModalDriver driver;
    // All three steps belong to one press of the browse button, and they are taken in this order.
    driver
        .Then<QFileDialog>([&](QFileDialog& d) {
          EXPECT_EQ(d.nameFilters(), QStringList{"*.out (*.out)"});
          ChooseInDialog(d, dir / "missing/chosen.out");
        })
        .Answer()
        .Then<QFileDialog>([&](QFileDialog& d) { ChooseInDialog(d, dir / "chosen.out"); });
    Button(*window, "1011")->click();
    ASSERT_EQ(driver.messages().size(), 1u);
    // "/" binds tighter than "+", so `dir / "missing"` is joined to a path first and the quoted
    // sentence is then built around it.
    EXPECT_EQ(driver.messages()[0].text.toStdString(), "The folder '" + dir / "missing" + "' does not exist.");
    EXPECT_EQ(driver.messages()[0].icon, QMessageBox::Critical);
  }
  EXPECT_EQ(Field(*window, "1001")->text().toStdString(), dir / "chosen.out");
  // The process-wide path changes as soon as the dialog is accepted; Run Test has not been pressed
  // here.
  EXPECT_EQ(OutputPath(), dir / "chosen.out");
  {
    ModalDriver driver;
    driver.Then<QFileDialog>([&](QFileDialog& d) {
      EXPECT_EQ(d.fileMode(), QFileDialog::ExistingFile);
      ChooseInDialog(d, dir / "other.conf");
    });
    Button(*window, "1012")->click();
  }
  EXPECT_EQ(Field(*window, "1004")->text().toStdString(), dir / "other.conf");
  EXPECT_EQ(ChosenScriptPath(), dir / "other.conf");
  {
    ModalDriver driver;
    driver.Then<QFileDialog>([](QFileDialog& d) { d.reject(); });
    Button(*window, "1012")->click();
  }
  // A cancelled dialog leaves the earlier choice as it was and does not clear it.
  EXPECT_EQ(ChosenScriptPath(), dir / "other.conf");
}

TEST_F(SetupPageTest, AReturnToThePageShowsTheDefaultsAndTheScriptsAccountAgain) {
  WriteFileBytes(app.scriptPath, "$userid from-script\r\n$domain\r\n$pass\r\nRUN x\r\n");
  WriteFileBytes(dir / "other.conf", "$userid other\r\nRUN y\r\n");
  std::string trace;
  ScriptedPage prompt('g', trace), upload('h', trace);
  prompt.Script({1}, {true});
  ModalDriver driver;
  driver
      .Then<SetupWindow>([&](SetupWindow& w) {
        Fill(w, "typed", "d", "p");
        Field(w, "1004")->setText(QString::fromStdString(dir / "other.conf"));
        Field(w, "1001")->setText("/tmp/elsewhere.out");
        Button(w, "1")->click();
      })
      .Then<SetupWindow>([&](SetupWindow& w) {
        // Neither the typed "typed" nor the "other" of the script chosen on the first visit: the
        // default script is read again.
        EXPECT_EQ(Field(w, "1000")->text(), "from-script");
        EXPECT_EQ(Field(w, "1002")->text(), "");
        EXPECT_EQ(Field(w, "1001")->text().toStdString(), app.resultPath);
        EXPECT_EQ(Field(w, "1004")->text().toStdString(), app.scriptPath);
        // Ends the second visit and with it the page loop, so that RunPageLoop() returns.
        w.reject();
      });
  RunPageLoop(setup, prompt, upload, [] {});
  EXPECT_EQ(trace, "g");
  // What the first visit chose stays chosen for an emptied field.
  EXPECT_EQ(ChosenScriptPath(), dir / "other.conf");
}

// The script given as an address, fetched by the program itself from a real nginx.
class SetupFetch : public SetupPageTest {
 protected:
  // The base's SetUp() comes first, so the working folder is in place. The local script's command
  // "echo local" differs from those served, so a test can tell from app.commands which script was
  // used. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    SetupPageTest::SetUp();
    ASSERT_TRUE(web.started()) << web.errorLog();
    WriteFileBytes(app.scriptPath, "RUN echo local\r\n");
  }
  // A script that sends its report where the built-in one does.
  static std::string Remote(const std::string& lines) {
    return "$rpt-smtp " + std::string(deployment::kMailHost) + "\r\n" + lines;
  }
  QString Address(const char* scheme, const char* path) const {
    return QString::fromLatin1(scheme) + "127.0.0.1:" + QString::number(web.port()) + "/" + path;
  }
  // Presses "Run Test" with `address` in the script path field and waits until the fetch
  // has ended.
  std::unique_ptr<SetupWindow> RunWith(const QString& address) {
    // click() returns while the fetch is still going, hence the wait. If the script makes the page
    // ask a question, its answer must be queued before this call. The wait is checked with EXPECT
    // because gtest's ASSERT macros need a function returning void.
    auto window = Open();
    Fill(*window, "a", "d", "p");
    Field(*window, "1004")->setText(address);
    Button(*window, "1")->click();
    EXPECT_TRUE(WaitWhileBusy());
    return window;
  }
  // Waits until the window no longer waits for a fetch: its busy cursor has gone.
  static bool WaitWhileBusy(int millis = 30000) {
    QDeadlineTimer deadline(millis);
    // The window learns of the fetch's end through the event loop, so events must be handled here;
    // merely sleeping would keep the cursor busy until the deadline.
    while (QApplication::overrideCursor() != nullptr && !deadline.hasExpired()) {
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Looks at the cursor again and not at the deadline, so a fetch that ends in the last round
    // still counts as ended.
    return QApplication::overrideCursor() == nullptr;
  }

  NginxServer web;
};

TEST_F(SetupFetch, AFetchedScriptIsLoadedAndItsPathShown) {
  WriteFileBytes(web.root() + "/remote.conf", Remote("HTTP -host 127.0.0.1\r\n"));
  // The second round shows that the scheme is recognised in any mix of case. It also shows that a
  // load replaces the command list, since one command is still expected after two loads.
  for (const char* scheme : {"http://", "HtTp://"}) {
    const auto window = RunWith(Address(scheme, "remote.conf"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(Field(*window, "1004")->text().toStdString(), app.scriptPath);
    // The two paths part here: the field shows the local file that the fetched script went to,
    // while the process-wide choice keeps the address.
    EXPECT_EQ(ChosenScriptPath(), Address(scheme, "remote.conf").toStdString());
    ASSERT_EQ(app.commands.size(), 1u);
    // rfind with start position 0 can match only at the beginning, so 0 means "starts with". The
    // script's HTTP line has become a call of the probe.
    EXPECT_EQ(app.commands.front().rfind("qv3nd -case HTTP -host 127.0.0.1", 0), 0u) << app.commands.front();
  }
}

TEST_F(SetupFetch, AFailedFetchIsToldInTheHintLineAndTheNextRunTestTakesTheLocalScript) {
  WriteFileBytes(web.root() + "/remote.conf", Remote("RUN echo fetched\r\n"));
  for (const QString& address : {Address("http://", "missing.conf"), Address("HtTp://", "missing.conf")}) {
    // Nothing was fetched, so the local script's commands run without a question.
    int questions = 0;
    // A polling timer takes the place of a ModalDriver because no box is expected: timer events
    // also run inside a box's own loop, so an unforeseen question is counted and dismissed and
    // does not hang the test.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        ++questions;
        box->reject();
      }
    });
    watch.start(10);
    const auto window = RunWith(address);
    // The page stays, so that its user reads the line; the script path field names the
    // local script.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Field(*window, "1004")->text().toStdString(), app.scriptPath);
    // The line says it whole, the local script's file name included; the tooltip also
    // names the address and the whole path.
    const QLineEdit& hint = *Field(*window, "1014");
    EXPECT_TRUE(hint.text().endsWith("qv3diag.conf' is used instead.")) << hint.text().toStdString();
    // Measured in the field's own font, as a line edit cuts off text wider than itself without a
    // sign of it.
    EXPECT_LE(hint.fontMetrics().horizontalAdvance(hint.text()), hint.width()) << hint.text().toStdString();
    EXPECT_TRUE(hint.toolTip().contains(address) && hint.toolTip().contains(QString::fromStdString(app.scriptPath)))
        << hint.toolTip().toStdString();
    // The first press only reported the failure. The field now names the local script, so this
    // press needs no fetch and is finished when click() returns.
    Button(*window, "1")->click();
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(app.commands, std::list<std::string>{"echo local"});
  }
}

TEST_F(SetupFetch, ARefusedFetchIsToldInTheHintLine) {
  // Nothing listens on port 1 of the loopback: the fetch is refused at once.
  const auto window = RunWith(QStringLiteral("http://127.0.0.1:1/qv3nd/qv3diag_net.conf"));
  EXPECT_TRUE(window->isVisible());
  const QLineEdit& hint = *Field(*window, "1014");
  EXPECT_TRUE(hint.text().startsWith("The script could not be fetched; the local script '"))
      << hint.text().toStdString();
  EXPECT_TRUE(hint.toolTip().contains("http://127.0.0.1:1/qv3nd/qv3diag_net.conf")) << hint.toolTip().toStdString();
}

TEST_F(SetupFetch, ExitEscOrTheCloseBoxDuringAFetchEndThePageAndTheFetch) {
  // Three ways out that must all have the same effect; each gets a window, a server and a fetch
  // child of its own.
  const std::function<void(SetupWindow&)> leaves[] = {
      [](SetupWindow& w) { QTest::mouseClick(Button(w, "2"), Qt::LeftButton); },
      [](SetupWindow& w) { QTest::keyClick(&w, Qt::Key_Escape); },
      [](SetupWindow& w) { w.close(); },
  };
  for (const auto& leave : leaves) {
    // A web server that takes the request and then answers nothing, until the client goes.
    ScriptedServer silent({ReadUntil("\r\n\r\n"), ReadUntil("")});
    // The fetch child's words, NUL-separated as its command line is.
    const std::string port = std::string("-port") + '\0' + std::to_string(silent.port());
    auto window = Open();
    Fill(*window, "a", "d", "p");
    Field(*window, "1004")->setText(QStringLiteral("http://127.0.0.1:%1/silent.conf").arg(silent.port()));
    Button(*window, "1")->click();
    // The fetch has to be under way, or the leaving below would be that of an idle page.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    QDeadlineTimer asked(10000);
    while (!ProcessWithCommandLineRuns(port) && !asked.hasExpired())
      QApplication::processEvents(QEventLoop::AllEvents, 10);
    // Without this the final check that no such process runs would also pass if the child had
    // never started. The server's port in the searched words ties the match to this round's child.
    ASSERT_TRUE(ProcessWithCommandLineRuns(port));
    // The child has asked by now, and waits for an answer.
    QTest::qWait(300);
    leave(*window);
    EXPECT_EQ(window->result(), QDialog::Rejected);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // Fifteen characters are "GET " and the first eleven of "/silent.conf", so the path is
    // compared without its last letter.
    EXPECT_EQ(silent.Received().substr(0, 15), "GET /silent.con");  // the server saw the child go
    // The process may take a moment to disappear after the window has closed. The loop sleeps
    // without handling Qt events, so the child's end must not depend on them.
    QDeadlineTimer gone(2000);
    while (ProcessWithCommandLineRuns(port) && !gone.hasExpired()) platform::SleepMillis(10);
    EXPECT_FALSE(ProcessWithCommandLineRuns(port));
  }
}

TEST_F(SetupFetch, WhileTheFetchRunsTheWindowIsBusyAndTakesNoOtherInput) {
  // The pause of 1500 ms holds the fetch open while the presses and keys below are sent. The reply
  // carries no length, so under HTTP/1.0 its body ends where the connection does.
  ScriptedServer slow(
      {ReadUntil("\r\n\r\n"), Pause(1500),
       Send("HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n" + Remote("HTTP -host 127.0.0.1\r\n"))});
  auto window = Open();
  Fill(*window, "a", "d", "p");
  Field(*window, "1004")->setText(QStringLiteral("http://127.0.0.1:%1/slow.conf").arg(slow.port()));
  Button(*window, "1")->click();
  const QCursor* cursor = QApplication::overrideCursor();
  ASSERT_NE(cursor, nullptr);
  EXPECT_EQ(cursor->shape(), Qt::WaitCursor);
  // A second "Run Test", typing and the About box go nowhere meanwhile.
  QTest::mouseClick(Button(*window, "1"), Qt::LeftButton);
  // An About box opened here would be modal with no answer queued for it.
  QTest::mouseClick(Button(*window, "57670"), Qt::LeftButton);
  QTest::keyClicks(Field(*window, "1000"), "x");
  // An accepted key would have made the text "ax" or replaced it.
  EXPECT_EQ(Field(*window, "1000")->text(), "a");
  ASSERT_TRUE(WaitWhileBusy());
  EXPECT_EQ(window->result(), QDialog::Accepted);
  // One command, so the second press during the fetch did not load the script twice.
  ASSERT_EQ(app.commands.size(), 1u);
  EXPECT_EQ(app.commands.front().rfind("qv3nd -case HTTP", 0), 0u);
}

// Declined, the question comes again at the next "Run Test"; agreed to, it is kept for the
// script as it stands, and only a changed script asks again.
TEST_F(SetupFetch, TheConsentQuestionKeepsOrLeavesOutTheForeignCommands) {
  // The RUN line is what the page asks about; the DNS line becomes "nslookup h.example" and stays
  // in the list whatever the answer.
  WriteFileBytes(web.root() + "/remote.conf", Remote("$pass secret\r\nRUN echo foreign\r\nDNS h.example\r\n"));
  // Esc must count as No: both rounds go on to the next page with the RUN command left out.
  for (const bool escape : {false, true}) {
    ModalDriver driver;
    if (escape) {
      driver.Then<QMessageBox>([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); });
    } else {
      driver.Answer(QMessageBox::No);
    }
    const auto window = RunWith(Address("http://", "remote.conf"));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    EXPECT_EQ(app.commands, std::list<std::string>{"nslookup h.example"});
  }
  {
    ModalDriver driver;
    driver.Answer(QMessageBox::Yes);
    const auto window = RunWith(Address("http://", "remote.conf"));
    ASSERT_EQ(driver.messages().size(), 1u);
    const SeenMessage& question = driver.messages()[0];
    EXPECT_TRUE(question.text.contains("echo foreign")) << question.text.toStdString();
    EXPECT_EQ(question.icon, QMessageBox::Question);
    // With No as the default button, a hasty Enter leaves the foreign command out.
    EXPECT_EQ(question.defaultButton, QMessageBox::No);
    EXPECT_EQ(question.caption.toStdString(), StringText(kTextProgramTitle));
    EXPECT_EQ(window->result(), QDialog::Accepted);
    // Once agreed to, the foreign command keeps its place from the script, before the nslookup.
    EXPECT_EQ(app.commands, (std::list<std::string>{"echo foreign", "nslookup h.example"}));
  }
  {
    // No answer is queued, as the same script was agreed to in the block above; the foreign
    // command is still in the list.
    ModalDriver driver;
    const auto window = RunWith(Address("http://", "remote.conf"));
    EXPECT_TRUE(driver.messages().empty()) << "agreed to";
    EXPECT_EQ(app.commands, (std::list<std::string>{"echo foreign", "nslookup h.example"}));
  }
  // Only the word after "echo" differs, which is enough for the earlier consent no longer to
  // apply.
  WriteFileBytes(web.root() + "/remote.conf", Remote("$pass secret\r\nRUN echo changed\r\nDNS h.example\r\n"));
  ModalDriver driver;
  driver.Answer(QMessageBox::No);
  const auto window = RunWith(Address("http://", "remote.conf"));
  EXPECT_EQ(driver.messages().size(), 1u) << "changed";
  EXPECT_EQ(app.commands, std::list<std::string>{"nslookup h.example"});
}

}  // namespace
