// The Win32 face's dialogs under wine, driven by messages from a thread of the test: the page
// flow (setup, test run, Back, Exit), a whole run against the real servers whose report
// arrives in the dovecot mailbox holding the log byte for byte, a stop in the middle of a run,
// Esc and the close box on each state, the splash and the About box; in each state every
// one-line text and caption is seen whole, beside its neighbours.
// clang-format off
#include <windows.h>
#include <tlhelp32.h>
// clang-format on

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "runner/process_texts.h"
#include "script/deployment.h"
#include "script/zentrik_app.h"
#include "tests/support/environment.h"
#include "tests/support/mail_servers.h"
#include "tests/support/nginx_server.h"
#include "tests/support/run_program.h"
#include "tests/support/scripted_server.h"
#include "tests/support/temp_dir.h"
#include "tests/ui-win32/dialog_driver.h"
#include "texts/string_table.h"
#include "ui-win32/about_box.h"
#include "ui-win32/pages.h"
#include "wizard/page_loop.h"
#include "wizard/page_template.h"
#include "wizard/wizard_app.h"

namespace {

// The driver tells the pages apart by caption, so these are taken from the same templates that
// define the pages. kBoxCaption is also handed to WizardApp below, and it is the caption under
// which the tests look for its message boxes.
const std::string kSetupCaption = SetupTemplate().caption;
const std::string kPromptCaption = PromptTemplate().caption;
const std::string kUploadCaption = UploadTemplate().caption;
const std::string kBoxCaption = StringText(kTextProgramTitle);

// A command of the program's own probe that ends at once: a refused connection, 10061.
std::string RefusedProbe() { return std::string(Qv3ndPath()) + " -case HTTP -host 127.0.0.1 -port 1"; }

// The test-run page's state as its controls show it: the status line, then per button
// whether it is enabled ("on", "off") or hidden ("-"), Exit by its caption, and the notes.
std::string PromptState(HWND page) {
  // A hidden Exit button gives a bare "-" without its caption. A shown one gives caption and
  // state, so during a run this part reads "exit Stop Running on". The expected strings below are
  // compared whole, and a change of wording or order here has to be made in all four.
  return ControlText(page, kStatusLine) + " | run " + StateOf(page, kRunTestButton) + " | upload " +
         StateOf(page, kUploadResultsButton) + " | back " + StateOf(page, kBackButton) + " | exit " +
         (StateOf(page, kExitButton) == "-" ? "-" : ControlText(page, kExitButton) + " " + StateOf(page, kExitButton)) +
         " | about " + StateOf(page, kAboutButton) + " | notes " + StateOf(page, kNotesText) + " | verdicts " +
         StateOf(page, kVerdictList);
}

std::string Ready() {
  return std::string(StringText(kTextRunPageHint)) +
         " | run on | upload off | back on | exit Exit on | about on | notes - | verdicts -";
}
std::string Running() {
  return std::string(StringText(kTextRunStarted)) +
         " | run off | upload off | back off | exit Stop Running on | about on | notes - | verdicts -";
}
// With Back, Exit and About hidden, Upload is the one button left in use after a complete run. The
// page can still be left by its close box, which a test below relies on.
std::string Finished() {
  return std::string(StringText(kTextRunFinished)) +
         " | run off | upload on | back - | exit - | about - | notes on | verdicts on";
}
// An interrupted run differs from a finished one in that it offers no upload. It brings Back and
// Exit into use again, Exit now reading "Exit System", and still shows the verdict list.
std::string Interrupted() {
  return std::string(StringText(kTextRunInterrupted)) +
         " | run off | upload off | back on | exit Exit System on | about on | notes - | verdicts on";
}

// Adds `window`'s texts that are not seen whole to `cut`, each after `state`.
void NoteCutTexts(std::vector<std::string>& cut, const std::string& state, HWND window) {
  for (const std::string& text : TextsNotSeenWhole(window)) cut.push_back(state + ": " + text);
}

// The page's status line shows `text` within `millis`.
bool WaitForStatus(HWND page, int id, const std::string& text, DWORD millis) {
  // The text is compared whole and sampled every 20 ms, so this suits states that last. A status
  // replaced within one step can be missed.
  return WaitUntil([&] { return ControlText(page, id) == text; }, millis);
}

// Visible windows of this process's children: a probe child or a console tool that showed one.
std::vector<std::string> ChildWindows() {
  // EnumWindows passes its callback a single LPARAM, and a lambda with captures cannot be a
  // WNDENUMPROC, so the input set and the output list travel together in one struct.
  struct Found {
    std::set<DWORD> children;
    std::vector<std::string> captions;
  } found;
  const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless dwSize is set beforehand; the loop would then end at once and no
  // child would be found.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
    // Only direct children are gathered; a process started by a child has the child's id as its
    // parent and is not counted.
    if (entry.th32ParentProcessID == GetCurrentProcessId()) found.children.insert(entry.th32ProcessID);
  }
  CloseHandle(snapshot);
  EnumWindows(
      [](HWND window, LPARAM lParam) -> BOOL {
        auto* seen = reinterpret_cast<Found*>(lParam);
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        // A visible window without a caption is added as an empty string, so it still makes the
        // caller's list non-empty.
        if (seen->children.count(process) != 0 && IsWindowVisible(window)) seen->captions.push_back(TextOf(window));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found.captions;
}

// The process's working folder is `path` while it lives.
class ScopedCurrentPath {
 public:
  explicit ScopedCurrentPath(const std::filesystem::path& path) { std::filesystem::current_path(path); }
  ~ScopedCurrentPath() { std::filesystem::current_path(saved_); }
  ScopedCurrentPath(const ScopedCurrentPath&) = delete;
  ScopedCurrentPath& operator=(const ScopedCurrentPath&) = delete;

 private:
  std::filesystem::path saved_ = std::filesystem::current_path();
};

// The members are built in the order they stand in: the proxy setting before the app that makes
// the commands, the folder before the app that gets its path, and the app and the wizard before
// the pages that are given them. Destruction runs the other way round, so reordering the members
// would hand out objects that do not exist yet.
class Win32Wizard : public testing::Test {
 protected:
  // The output path is kept outside the fixture and outlasts a test. The first test below leaves
  // it at other.out, so each test starts by setting it to the path in its own folder.
  void SetUp() override { SetOutputPath(app_.resultPath); }

  ScopedProxy noProxy_{std::nullopt};  // a configured proxy would add commands aimed elsewhere
  TempDir dir_;
  CZentrik_App app_{Qv3ndPath(), dir_.path().string()};
  WizardApp wizard_{app_, kBoxCaption};
  Win32SetupPage setup_{wizard_};
  Win32PromptPage prompt_{wizard_};
  Win32UploadPage upload_{wizard_};

  // Runs the page flow on the calling thread until a page ends it. The tests of a single page call
  // DoModal on that page instead and leave the two page pointers as they are.
  void RunPages() {
    wizard_.promptPage = &prompt_;
    wizard_.uploadPage = &upload_;
    RunPageLoop(setup_, prompt_, upload_, [] { ADD_FAILURE() << "a window could not be made"; });
  }
};

TEST_F(Win32Wizard, SetupAsksForWhatIsMissingRunsAndComesBackAfterBack) {
  WriteFileBytes(app_.scriptPath, "$use_full_email false\n" + std::string("HTTP -host 127.0.0.1 -port 1\n"));
  std::vector<std::string> seen;
  std::vector<std::string> cut;
  {
    Driver driver([&] {
      const HWND setup = WaitForWindow(kSetupCaption);
      if (setup == nullptr) return seen.push_back("no setup page");
      NoteCutTexts(cut, "setup", setup);
      seen.push_back(ControlText(setup, kHintLine));
      seen.push_back(ControlText(setup, kOutputPathField) == app_.resultPath ? "default output path" : "other path");
      SaveScreenshot(setup, "windows-setup-page");
      Press(setup, kOkButton);
      seen.push_back(AnswerMessageBox(kBoxCaption));
      TypeInto(setup, kAccountField, "tester");
      TypeInto(setup, kDomainField, "qv3.test");
      TypeInto(setup, kPasswordField, "secret");
      TypeInto(setup, kOutputPathField, dir_ / "other.out");
      Press(setup, kOkButton);
      const HWND prompt = WaitForWindow(kPromptCaption);
      if (prompt == nullptr) return seen.push_back("no test-run page");
      seen.push_back(PromptState(prompt));
      NoteCutTexts(cut, "ready", prompt);
      Press(prompt, kBackButton);
      const HWND again = WaitForWindow(kSetupCaption, 10000, setup);
      if (again == nullptr) return seen.push_back("no setup page after Back");
      seen.push_back(ControlText(again, kOutputPathField) == app_.resultPath ? "default output path" : "other path");
      PressEscape(again);
    });
    RunPages();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{StringText(kTextAccountNotReady), "default output path",
                                            StringText(kTextAccountMissing), Ready(), "default output path"}));
  EXPECT_EQ(cut, std::vector<std::string>{});
  EXPECT_EQ(OutputPath(), dir_ / "other.out");
}

// A fetched script's command of its own is asked about: Esc and Enter (No, the default) leave
// it out and the rest runs; Yes keeps it.
TEST_F(Win32Wizard, TheConsentQuestionLeavesOutTheForeignCommandButForYes) {
  NginxServer web;
  ASSERT_TRUE(web.started()) << web.errorLog();
  WriteFileBytes(web.root() + "/remote.conf",
                 "$rpt-smtp " + std::string(deployment::kMailHost) + "\r\nRUN echo foreign\r\nDNS h.example\r\n");
  const std::string address = "http://127.0.0.1:" + std::to_string(web.port()) + "/remote.conf";
  // The script arrives in the working folder, as the program's own does; the test program is
  // not the program, so the fetch names the program's file by its path.
  const ScopedCurrentPath inTheTestsFolder(dir_.path());
  app_.exeName = Qv3ndPath();
  std::vector<std::string> seen;
  for (const int answer : {VK_ESCAPE, VK_RETURN, IDYES}) {
    Driver driver([&] {
      const HWND setup = WaitForWindow(kSetupCaption);
      if (setup == nullptr) return seen.push_back("no setup page");
      TypeInto(setup, kAccountField, "tester");
      TypeInto(setup, kDomainField, "qv3.test");
      TypeInto(setup, kPasswordField, "secret");
      TypeInto(setup, kScriptPathField, address);
      Press(setup, kOkButton);
      const HWND question = WaitForMessageBox(kBoxCaption, 30000);
      if (question == nullptr) return seen.push_back("no question; the hint: " + ControlText(setup, kHintLine));
      seen.push_back(MessageBoxText(question).find("echo foreign") != std::string::npos ? "asked" : "other question");
      if (answer == IDYES) {
        PostMessageW(question, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), 0);
      } else {
        PressKey(question, static_cast<WPARAM>(answer));
      }
    });
    seen.push_back(setup_.DoModal() == 1 ? "ran" : "stayed");
    seen.insert(seen.end(), app_.commands.begin(), app_.commands.end());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"asked", "ran", "nslookup h.example", "asked", "ran", "nslookup h.example",
                                            "asked", "ran", "echo foreign", "nslookup h.example"}));
}

TEST_F(Win32Wizard, AWholeRunMailsTheLogThePageShowed) {
  MailServers mail;
  NginxServer web;
  ASSERT_TRUE(mail.started()) << mail.Failure();
  ASSERT_TRUE(web.started()) << web.errorLog();
  web.ServeProbePages(40000);
  const std::string webPort = std::to_string(web.port());
  // The test program is not the program: the script names the program for the probes.
  WriteFileBytes(app_.scriptPath, "$conntest " + std::string(Qv3ndPath()) +
                                      "\n$rpt-smtp 127.0.0.1:" + std::to_string(mail.smtpPort()) + "\n$rpt-email " +
                                      MailServers::Address() + "\nHTTP -host 127.0.0.1 -port " + webPort +
                                      "\nSMTP -host 127.0.0.1 -port " + std::to_string(mail.smtpPort()) +
                                      "\nPOP3 -host 127.0.0.1 -port " + std::to_string(mail.pop3Port()) +
                                      "\nIMAP -host 127.0.0.1 -port " + std::to_string(mail.imapPort()) +
                                      "\nTRTR -host 127.0.0.1 -port " + webPort + " -size 30000\n");
  std::vector<std::string> seen;
  std::vector<std::string> foreign;
  std::vector<std::string> cut;
  std::string shownLog;
  std::string uploadMessage;
  {
    Driver driver([&] {
      const HWND setup = WaitForWindow(kSetupCaption);
      if (setup == nullptr) return seen.push_back("no setup page");
      TypeInto(setup, kAccountField, MailServers::kUser);
      TypeInto(setup, kDomainField, MailServers::kDomain);
      TypeInto(setup, kPasswordField, MailServers::kPassword);
      Press(setup, kOkButton);
      const HWND prompt = WaitForWindow(kPromptCaption);
      if (prompt == nullptr) return seen.push_back("no test-run page");
      Press(prompt, kRunTestButton);
      const bool ended = WaitUntil(
          [&] {
            for (const std::string& caption : ChildWindows()) foreign.push_back(caption);
            const std::string status = ControlText(prompt, kStatusLine);
            return status == StringText(kTextRunFinished) || status == StringText(kTextRunInterrupted);
          },
          180000);
      if (!ended) return seen.push_back("the run did not end");
      seen.push_back(PromptState(prompt));
      shownLog = ControlText(prompt, kLogWindow);
      SaveScreenshot(prompt, "windows-test-run-page-finished");
      Press(prompt, kUploadResultsButton);
      const HWND upload = WaitForWindow(kUploadCaption);
      if (upload == nullptr) return seen.push_back("no upload page");
      seen.push_back(ControlText(upload, kUploadStatusLine));
      NoteCutTexts(cut, "upload ready", upload);
      // The local postfix refuses a recipient now and then: the user presses Upload again.
      for (int attempt = 0; attempt < 3 && uploadMessage != StringText(kTextUploadSucceeded); ++attempt) {
        Press(upload, kOkButton);
        uploadMessage = AnswerMessageBox(kBoxCaption, IDOK, 120000);
      }
      seen.push_back(ControlText(upload, kUploadStatusLine) + " | " + ControlText(upload, kExitButton));
      NoteCutTexts(cut, "uploaded", upload);
      // The focus that Upload hands to the result box when it goes out of use selects nothing.
      DWORD selectionStart = 0, selectionEnd = 0;
      SendMessageW(GetDlgItem(upload, kResultBox), EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart),
                   reinterpret_cast<LPARAM>(&selectionEnd));
      if (selectionStart != selectionEnd) seen.push_back("the result box's text is selected");
      SaveScreenshot(upload, "windows-upload-page-succeeded");
      Press(upload, kExitButton);
    });
    RunPages();
  }
  const std::string log = CapturedLog();
  EXPECT_EQ(seen, (std::vector<std::string>{Finished(), StringText(kTextConfirmUpload),
                                            std::string(StringText(kTextUploadEnded)) + " | Exit System"}))
      << shownLog;
  EXPECT_EQ(uploadMessage, StringText(kTextUploadSucceeded));
  EXPECT_EQ(cut, std::vector<std::string>{});
  EXPECT_TRUE(foreign.empty()) << foreign.front();
  // The log window shows the result label in its Chinese reading, each line end as one break.
  EXPECT_NE(shownLog.find("回傳錯誤: 0\r\nUpload Speed"), std::string::npos) << shownLog;
  for (const char* shown : {"-case HTTP -host 127.0.0.1", "-case SMTP -user tester -pass *********", "-case POP3",
                            "-case IMAP", "-case TRTR"}) {
    EXPECT_NE(log.find(shown), std::string::npos) << shown << "\n" << log;
  }
  EXPECT_EQ(log.find(MailServers::kPassword), std::string::npos);

  // The report as dovecot stores a mail (LF line ends) holds the log the page captured.
  std::string report;
  for (const std::string& message : mail.WaitForMessages(2)) {
    if (message.find("\nSubject: [QV3ND] log of " + MailServers::Address() + "\n") != std::string::npos) {
      report = message;
    }
  }
  ASSERT_FALSE(report.empty()) << mail.Failure();
  std::string withoutCr;
  for (const char c : log) {
    if (c != '\r') withoutCr += c;
  }
  EXPECT_EQ(report.substr(report.find("\n\n") + 2), withoutCr + "\n\n");
}

// How the user stops a run: Stop Running, Esc or the close box.
struct Stopper {
  const char* name;
  // A plain function pointer taking just the page, so that PressEscape and PressCloseBox fit
  // without a wrapper.
  void (*press)(HWND);
};
// GoogleTest finds this overload by the argument's type and prints the name in failure messages
// instead of the bytes of the struct.
void PrintTo(const Stopper& stopper, std::ostream* out) { *out << stopper.name; }
// Stop and Exit are the same control with a changing caption, so pressing it during the run stops
// the run and pressing it again afterwards ends the page.
void PressStop(HWND page) { Press(page, kExitButton); }

class StopDuringARun : public Win32Wizard, public testing::WithParamInterface<Stopper> {};

TEST_P(StopDuringARun, EndsInterruptedAndThePageStaysUntilItEndsTheProgram) {
  // An SMTP server that takes the connection and never greets: the command runs until stopped.
  ScriptedServer silent({ReadUntil("")});
  app_.commands = {std::string(Qv3ndPath()) + " -case SMTP -host 127.0.0.1 -port " + std::to_string(silent.port())};
  std::vector<std::string> seen;
  std::vector<std::string> cut;
  int result = 0;
  {
    Driver driver([&] {
      const HWND page = WaitForWindow(kPromptCaption);
      if (page == nullptr) return seen.push_back("no test-run page");
      Press(page, kRunTestButton);
      if (!WaitForStatus(page, kStatusLine, StringText(kTextRunStarted), 10000)) return seen.push_back("no run");
      Sleep(500);
      seen.push_back(PromptState(page));
      NoteCutTexts(cut, "running", page);
      SaveScreenshot(page, "windows-test-run-page-running");
      GetParam().press(page);
      if (!WaitForStatus(page, kStatusLine, StringText(kTextRunInterrupted), 10000)) {
        return seen.push_back("not interrupted: " + PromptState(page));
      }
      seen.push_back(PromptState(page));
      NoteCutTexts(cut, "interrupted", page);
      GetParam().press(page);
    });
    result = prompt_.DoModal();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{Running(), Interrupted()}));
  EXPECT_EQ(cut, std::vector<std::string>{});
  EXPECT_EQ(result, 2);
  EXPECT_FALSE(prompt_.BackRequested());
}

INSTANTIATE_TEST_SUITE_P(Win32Wizard, StopDuringARun,
                         testing::Values(Stopper{"StopRunning", PressStop}, Stopper{"Esc", PressEscape},
                                         Stopper{"CloseBox", PressCloseBox}),
                         [](const testing::TestParamInfo<Stopper>& stopper) {
                           // The name becomes part of the test's name, where GoogleTest takes
                           // letters, digits and underscores only; hence "StopRunning" without a
                           // space.
                           return std::string(stopper.param.name);
                         });

TEST_F(Win32Wizard, TheCloseBoxAfterAFinishedRunEndsTheProgramWithoutAResultFile) {
  app_.commands = {RefusedProbe()};
  std::vector<std::string> seen;
  int result = 0;
  {
    Driver driver([&] {
      const HWND page = WaitForWindow(kPromptCaption);
      if (page == nullptr) return seen.push_back("no test-run page");
      seen.push_back(PromptState(page));
      Press(page, kRunTestButton);
      if (!WaitForStatus(page, kStatusLine, StringText(kTextRunFinished), 30000)) return seen.push_back("no end");
      seen.push_back(PromptState(page));
      for (const std::string& text : TextsNotSeenWhole(page)) seen.push_back("cut: " + text);
      // The log, shown to its end during the run, is still at its end above the list.
      SCROLLINFO bar{};
      bar.cbSize = sizeof bar;
      bar.fMask = SIF_ALL;
      GetScrollInfo(GetDlgItem(page, kLogWindow), SB_VERT, &bar);
      seen.push_back(bar.nPos + static_cast<int>(bar.nPage) > bar.nMax ? "log at its end" : "log not at its end");
      // The count, then the command's verdict; choosing it puts the log's caret at its header.
      const HWND list = GetDlgItem(page, kVerdictList);
      seen.push_back(std::to_string(SendMessageW(list, LB_GETCOUNT, 0, 0)) + " verdict lines");
      SendMessageW(list, LB_SETCURSEL, 1, 0);
      SendMessageW(page, WM_COMMAND, MAKEWPARAM(kVerdictList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
      DWORD caret = 0;
      SendMessageW(GetDlgItem(page, kLogWindow), EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
      seen.push_back(ControlText(page, kLogWindow).substr(caret, 13));
      PressCloseBox(page);
    });
    result = prompt_.DoModal();
  }
  EXPECT_EQ(seen,
            (std::vector<std::string>{Ready(), Finished(), "log at its end", "2 verdict lines", "start testing"}));
  EXPECT_EQ(result, 2);
  EXPECT_FALSE(std::filesystem::exists(OutputPath()));
}

TEST_F(Win32Wizard, EscOnTheUploadPageEndsIt) {
  // Stands in for a run: the upload page shows the captured log, so it can be tested without the
  // pages before it.
  SetCapturedLog("the log\r\n");
  std::string shown;
  int result = 0;
  {
    Driver driver([&] {
      const HWND page = WaitForWindow(kUploadCaption);
      if (page == nullptr) return;
      shown = ControlText(page, kResultBox) + "|" + ControlText(page, kUploadStatusLine);
      PressEscape(page);
    });
    result = upload_.DoModal();
  }
  EXPECT_EQ(shown, "the log\r\n|" + std::string(StringText(kTextConfirmUpload)));
  EXPECT_EQ(result, 2);
}

// A log of many pieces goes into the result box in turns: whole and in order at the end, the
// view and the caret still at its beginning.
TEST_F(Win32Wizard, TheUploadPageShowsALongLogWholeFromItsBeginning) {
  std::string log;
  std::string shownLog;
  for (int line = 0; log.size() < 600 * 1024; ++line) {
    const std::string text = "line " + std::to_string(line) + " r\xC3\xA9seau \xE2\x80\x94 " + std::string(40, '.');
    log += text + "\r\r\n";
    shownLog += text + "\r\n";
  }
  SetCapturedLog(log);
  bool whole = false;
  int firstLine = -1;
  DWORD caret = 1;
  {
    Driver driver([&] {
      const HWND page = WaitForWindow(kUploadCaption);
      if (page == nullptr) return;
      const HWND box = GetDlgItem(page, kResultBox);
      whole = WaitUntil([&] { return ControlText(page, kResultBox) == shownLog; }, 60000);
      firstLine = static_cast<int>(SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0));
      SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&caret), 0);
      PressEscape(page);
    });
    upload_.DoModal();
  }
  EXPECT_TRUE(whole);
  EXPECT_EQ(firstLine, 0);
  EXPECT_EQ(caret, 0u);
}

TEST(Win32Splash, ShowsForTwoAndAHalfSecondsAndClosesItself) {
  const ULONGLONG start = GetTickCount64();
  bool shown = false;
  {
    Driver driver([&] {
      // The splash has no caption, so it is looked for by the empty one; any visible ownerless
      // window of this process without a caption would match.
      const HWND splash = WaitForWindow("", 5000);
      shown = splash != nullptr;
      if (shown) SaveScreenshot(splash, "windows-splash");
    });
    ShowSplash();
  }
  const ULONGLONG took = GetTickCount64() - start;
  EXPECT_TRUE(shown);
  // The lower bound leaves 100 ms for the coarse steps of the tick count. The upper one is wide
  // because the time also includes making the window, the screenshot and joining the driver.
  EXPECT_GE(took, kSplashMillis - 100);
  EXPECT_LT(took, kSplashMillis + 5000);
}

TEST(Win32About, ShowsTheNameAndTheRightsAndNotTheHelpAddress) {
  std::vector<std::string> labels;
  {
    Driver driver([&] {
      const HWND about = WaitForWindow(AboutTemplate().caption);
      if (about == nullptr) return;
      for (HWND child = GetWindow(about, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        // The icon's text is the number of its resource.
        const bool icon = (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
        if (IsWindowVisible(child) && !icon && GetWindowTextLengthW(child) > 0) labels.push_back(TextOf(child));
      }
      for (const std::string& text : TextsNotSeenWhole(about)) labels.push_back("cut: " + text);
      SaveScreenshot(about, "windows-about-box");
      Press(about, kOkButton);
    });
    ShowAboutBox(nullptr);
  }
  ASSERT_EQ(labels.size(), 3u) << testing::PrintToString(labels);
  EXPECT_EQ(labels[0], "Corvane connection capability and speed test v1.0");
  EXPECT_NE(labels[1].find("Velmora"), std::string::npos);
  EXPECT_EQ(labels[2], "OK");
}

}  // namespace
