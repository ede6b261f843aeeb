// A run of the default script's commands, aimed at servers on this machine: the console
// tools, and the program's own probes against a real postfix, dovecot and nginx.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runner/machine_description.h"
#include "runner/run_controller.h"
#include "script/zentrik_app.h"
#include "tests/runner/recording_observer.h"
#include "tests/support/mail_servers.h"
#include "tests/support/nginx_server.h"
#include "tests/support/temp_dir.h"
#include "texts/string_table.h"
#include "wire/result_codes.h"

namespace {

// Drives whole test runs against real servers on the loopback address. The fixture starts the mail
// and web servers, writes a script with their ports, then loads and expands it, and a test hands
// the resulting app to StartTestRun. The run reports to the shared observer, whose log the tests
// wait on and then inspect. One test lets the run finish, the other stops it during ping.
class LocalRun : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running, so a server that did not start shows
  // its own log instead of a string of failed probes.
  void SetUp() override {
    ASSERT_TRUE(mail.started()) << mail.Failure();
    ASSERT_TRUE(web.started()) << web.errorLog();
    web.ServeProbePages(600000);
    WriteFileBytes(app.scriptPath, Script());
    ASSERT_TRUE(app.LoadScript(app.scriptPath, true));
    ASSERT_TRUE(app.ExpandCommands());
  }

  // The default script's commands, in its order, with this machine's servers.
  std::string Script() const {
    // The ports are asked of the running servers, so the script can be written only after both
    // have started.
    const std::string web_port = std::to_string(web.port());
    return std::string("$userid ") + MailServers::kUser + "\n$domain " + MailServers::kDomain + "\n$pass " +
           MailServers::kPassword +
           "\n$email \n"
           "$smtp_server 127.0.0.1\n$pop3_server 127.0.0.1\n$imap_server 127.0.0.1\n$http_server 127.0.0.1\n"
           "RUN ip address show\n"
           "DNS localhost 127.0.0.1\n"
           "PING $imap_server\n"
           "TRCR 127.0.0.1\n"
           "SMTP -host $smtp_server -port " +
           std::to_string(mail.smtpPort()) + "\nPOP3 -host $pop3_server -port " + std::to_string(mail.pop3Port()) +
           "\nIMAP -host $imap_server -port " + std::to_string(mail.imapPort()) + "\nHTTP -host $http_server -port " +
           web_port + "\nTRTS -host 127.0.0.1 -port " + web_port + " -size 102400\nTRTR -host 127.0.0.1 -port " +
           web_port + " -size 307200\n";
  }

  MailServers mail;
  // The exact-match location answers 200 with a fixed text, and a limit of 0 turns off nginx's
  // check of the body size.
  NginxServer web{"    location = /cgi-bin/qv3nd/upload { client_max_body_size 0; return 200 \"stored\\n\"; }\n"};
  TempDir dir;
  // Declared after dir because its initializer takes the folder's path.
  CZentrik_App app{"/opt/qv3nd/qv3nd", dir.path().string()};
  std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
};

TEST_F(LocalRun, TheCommandsRunIntoOneLogWithTheMachineDescriptionAtItsHead) {
  const std::shared_ptr<RunJob> job = StartTestRun(app, observer);
  ASSERT_NE(job, nullptr);
  ASSERT_TRUE(observer->WaitForEnd(180000));
  EXPECT_TRUE(StopTestRunAndWait(*job, 10000));
  EXPECT_EQ(observer->end(), RunEnd::kFinished);
  const std::string log = observer->log();
  EXPECT_TRUE(log.starts_with(std::string(StringText(kTextLogHeading)) + MachineDescription() + "\r\n--****--\r\n"))
      << log;
  // Each search starts where the last one matched, so the commands must appear in the script's
  // order. After one miss the position is npos, and the later searches fail too.
  size_t at = 0;
  for (const char* shown : {"ip address show", "nslookup localhost 127.0.0.1", "ping -c 4 127.0.0.1",
                            "traceroute 127.0.0.1", "qv3nd -case SMTP -user tester -pass ********* -domain qv3.test",
                            "qv3nd -case POP3 -user tester -pass *********", "qv3nd -case IMAP -user tester -pass",
                            "qv3nd -case HTTP -host 127.0.0.1", "qv3nd -case TRTS", "qv3nd -case TRTR"}) {
    at = log.find(std::string(StringText(kTextStartTesting)) + shown, at);
    EXPECT_NE(at, std::string::npos) << shown << "\n" << log;
  }
  // Covers the whole log, the output of the probes as well as the shown command lines.
  EXPECT_EQ(log.find(MailServers::kPassword), std::string::npos);
  EXPECT_NE(log.find("inet 127.0.0.1"), std::string::npos);
  EXPECT_NE(log.find("4 packets transmitted, 4 received"), std::string::npos);
  EXPECT_NE(log.find("traceroute to 127.0.0.1"), std::string::npos);
  // The line end is part of the match, so that only a result of exactly 0 counts, not a longer
  // code starting with 0.
  const std::string success = std::string(kResultLabel) + "0\r\r\n";
  size_t successes = 0;
  for (size_t found = log.find(success); found != std::string::npos; found = log.find(success, found + 1)) ++successes;
  // One for each of the program's own probes: SMTP, POP3, IMAP, HTTP, TRTS and TRTR. The other
  // four of the ten commands are console tools.
  EXPECT_EQ(successes, 6u) << log;
  // The byte counts are the "-size" values the script gives to TRTS and TRTR.
  EXPECT_NE(log.find("KB/sec (102400 bytes in "), std::string::npos);
  EXPECT_NE(log.find("KB/sec (307200 bytes in "), std::string::npos);
}

TEST_F(LocalRun, AStopEndsTheRunAtOnce) {
  const std::shared_ptr<RunJob> job = StartTestRun(app, observer);
  ASSERT_NE(job, nullptr);
  // Four echo requests are sent about a second apart, which leaves time for the stop to arrive
  // while ping is still running.
  ASSERT_TRUE(observer->WaitForLog(std::string(StringText(kTextStartTesting)) + "ping -c 4 127.0.0.1"));
  // The flag is set directly and the end awaited before StopTestRunAndWait is called, so the flag
  // alone has to end the run.
  job->stopRequested.store(true);
  ASSERT_TRUE(observer->WaitForEnd());
  EXPECT_TRUE(StopTestRunAndWait(*job, 10000));
  EXPECT_EQ(observer->end(), RunEnd::kInterrupted);
  const std::string log = observer->log();
  // traceroute follows ping in the script, so its absence shows that no further command was
  // started. The missing summary of four packets shows that ping itself was cut short.
  EXPECT_EQ(log.find("traceroute"), std::string::npos) << log;
  EXPECT_EQ(log.find("4 packets transmitted"), std::string::npos) << log;
}

}  // namespace
