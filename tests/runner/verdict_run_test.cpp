// The verdicts of real runs: the console tools, and the program's own probes against a real
// postfix, dovecot and nginx, a refused port, an unknown host and a wrong password; a stop.
#include <gtest/gtest.h>

#include <string>

#include "platform/socket.h"
#include "runner/run_controller.h"
#include "script/zentrik_app.h"
#include "tests/runner/recording_observer.h"
#include "tests/support/environment.h"
#include "tests/support/mail_servers.h"
#include "tests/support/nginx_server.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "texts/string_table.h"

namespace {

// A loopback port that nothing listens on.
int RefusedPort() {
  // Port 0 lets the system choose a free port. The number is read while the listener is open, and
  // the listener goes out of scope on return. A result of 0 means that listening failed.
  platform::TcpListener listener;
  return listener.Listen(0) ? listener.port() : 0;
}

// Members are built in the order written: the proxy setting is in place before `app` exists, and
// `dir` comes before `app`, which takes its path. They are destroyed in reverse.
class VerdictRun : public ::testing::Test {
 protected:
  void TearDown() override {
    // `job` is still null when a test ends before its run starts, for example because a server did
    // not come up. Otherwise the run is ended here, while `app` and `dir` still exist.
    if (job != nullptr) {
      EXPECT_TRUE(StopTestRunAndWait(*job, 10000));
    }
  }

  // The account lines go in front of the test's own commands. The order of the calls matters:
  // loading fills the command list, expansion puts the account's values into it, and the run
  // starts from the expanded list.
  void Run(const std::string& script) {
    WriteFileBytes(app.scriptPath, "$userid " + std::string(MailServers::kUser) + "\n$domain " + MailServers::kDomain +
                                       "\n$pass " + MailServers::kPassword + "\n" + script);
    ASSERT_TRUE(app.LoadScript(app.scriptPath, true));
    ASSERT_TRUE(app.ExpandCommands());
    job = StartTestRun(app, observer);
    ASSERT_NE(job, nullptr);
  }

  ScopedProxy noProxy{std::nullopt};  // a configured proxy would add commands
  TempDir dir;
  CZentrik_App app{Qv3ndPath(), dir.path().string()};
  std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
  std::shared_ptr<RunJob> job;
};

struct Expected {
  const char* command;  // the start of the command as the log shows it
  Outcome outcome;
  std::optional<int> code;
  const char* reason;  // the start of the reason
};

void ExpectVerdicts(const std::vector<Verdict>& verdicts, const std::vector<Expected>& expected) {
  // ASSERT, since the loop indexes both lists by the size of `expected`. Commands and reasons are
  // compared by their start because ports and round trip times differ from run to run.
  ASSERT_EQ(verdicts.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    const Verdict& v = verdicts[i];
    const Expected& e = expected[i];
    EXPECT_TRUE(v.command.starts_with(e.command)) << v.command;
    EXPECT_EQ(v.outcome, e.outcome) << v.command;
    EXPECT_EQ(v.code, e.code) << v.command;
    EXPECT_TRUE(v.reason.starts_with(e.reason)) << v.command << ": " << v.reason;
  }
}

TEST_F(VerdictRun, EachKindOfCommandGetsItsVerdict) {
  MailServers mail;
  ASSERT_TRUE(mail.started()) << mail.Failure();
  // A limit of 0 turns off nginx's check of the body size, so an upload is not refused for its
  // length.
  NginxServer web{"    location = /cgi-bin/qv3nd/upload { client_max_body_size 0; return 200 \"stored\\n\"; }\n"};
  ASSERT_TRUE(web.started()) << web.errorLog();
  web.ServeProbePages(600000);
  const std::string at = " -host 127.0.0.1 -port ";
  const std::string webPort = std::to_string(web.port());
  // The commands run in this order, and the checks below use their positions. The POP3 line
  // already gets the right password from the script's account, and the "-pass wrong" added after
  // it is the one that takes effect, hence 90003.
  Run("RUN ip address show\n"
      "RUN qv3-no-such-program\n"
      "DNS -timeout=1 -retry=0 nohost.invalid 127.0.0.1\n"
      "PING 127.0.0.1\n"
      "TRCR 127.0.0.1\n"
      "SMTP" +
      at + std::to_string(mail.smtpPort()) + "\n" + "POP3" + at + std::to_string(mail.pop3Port()) + " -pass wrong\n" +
      "IMAP" + at + std::to_string(mail.imapPort()) + "\n" + "HTTP" + at + webPort + "\n" + "HTTP" + at +
      std::to_string(RefusedPort()) + "\n" +
      "SMTP -host nohost.invalid\n"
      "TRTS" +
      at + webPort + " -size 102400\n" + "TRTR" + at + webPort + " -size 307200\n");
  ASSERT_TRUE(observer->WaitForEnd(120000));
  const std::vector<Verdict> verdicts = job->verdicts->verdicts();
  ExpectVerdicts(verdicts,
                 {
                     {"ip address show", Outcome::kPassed, 0, "ended with status 0"},
                     {"qv3-no-such-program", Outcome::kFailed, std::nullopt, "the program cannot be started"},
                     {"nslookup", Outcome::kFailed, 1, "no address came back: ;; no servers could be reached"},
                     {"ping -c 4 127.0.0.1", Outcome::kPassed, 0, "4 of 4 answered, 0% loss, round trip min/avg/max "},
                     {"traceroute 127.0.0.1", Outcome::kPassed, 0, "1 hop"},
                     {"qv3nd -case SMTP -user tester -pass ********* ", Outcome::kPassed, 0, "the test ran to its end"},
                     {"qv3nd -case POP3", Outcome::kFailed, 90003, "the password was refused"},
                     {"qv3nd -case IMAP", Outcome::kPassed, 0, "the test ran to its end"},
                     {"qv3nd -case HTTP", Outcome::kPassed, 0, "the test ran to its end"},
                     {"qv3nd -case HTTP", Outcome::kFailed, 10061, "the server refused the connection"},
                     {"qv3nd -case SMTP", Outcome::kFailed, 11001, "the host name cannot be found"},
                     {"qv3nd -case TRTS", Outcome::kPassed, 0, "the test ran to its end"},
                     {"qv3nd -case TRTR", Outcome::kPassed, 0, "the test ran to its end"},
                 });
  // The ASSERT inside ExpectVerdicts leaves that function but not this test, so the size is
  // checked again before positions up to 12 are read.
  ASSERT_EQ(verdicts.size(), 13u);
  ASSERT_TRUE(verdicts[11].speed && verdicts[12].speed);
  // The byte counts equal the "-size" values of the TRTS and TRTR lines, at positions 11 and 12.
  EXPECT_EQ(verdicts[11].speed->bytes, 102400u);
  EXPECT_EQ(verdicts[12].speed->bytes, 307200u);
  EXPECT_GT(verdicts[12].speed->kilobytesPerSecond, 0);
  EXPECT_FALSE(verdicts[8].speed);
  // Four pings have three gaps of a second between them, about 3000 ms; 2900 leaves some room for
  // timing.
  EXPECT_GE(verdicts[3].millis, 2900u);  // four pings a second apart
  // The commands kept in the verdicts carry asterisks in place of the password, as the SMTP row
  // above shows.
  for (const Verdict& verdict : verdicts) EXPECT_EQ(verdict.command.find(MailServers::kPassword), std::string::npos);
}

TEST_F(VerdictRun, AStoppedRunLeavesTheStoppedCommandAndTheRestNotRun) {
  Run("RUN sleep 30\nRUN true\n");
  // The stop must arrive while the first command is running. Requested before this log line, it
  // could find "sleep 30" not yet begun, and the reason would not have to be "stopped".
  ASSERT_TRUE(observer->WaitForLog(std::string(StringText(kTextStartTesting)) + "sleep 30"));
  platform::SleepMillis(100);
  job->RequestStop();
  ASSERT_TRUE(observer->WaitForEnd());
  // Both commands count as not run and have no code; the reason tells the interrupted one from the
  // one whose turn did not come.
  ExpectVerdicts(job->verdicts->verdicts(), {
                                                {"sleep 30", Outcome::kNotRun, std::nullopt, "stopped"},
                                                {"true", Outcome::kNotRun, std::nullopt, "not reached"},
                                            });
}

}  // namespace
