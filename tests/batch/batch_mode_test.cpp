// The batch mode as a user runs it: the program started with "-batch" in a folder of its
// own, against the real servers the tests start; its statuses, its standard output and
// error, the result file and the mail that reaches the mailbox.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "platform/clock.h"
#include "platform/socket.h"
#include "report/result_file.h"
#include "tests/batch/running_program.h"
#include "tests/support/environment.h"
#include "tests/support/mail_servers.h"
#include "tests/support/nginx_server.h"
#include "tests/support/scripted_server.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"
#include "texts/string_table.h"
#include "wire/result_codes.h"

namespace {

// A command that runs until it is ended, found again by its argument; the process id keeps
// tests that run at the same time apart.
std::string SleepArgument() { return "30." + std::to_string(getpid()); }

std::string WithoutCr(const std::string& text) {
  std::string kept;
  for (const char c : text) {
    if (c != '\r') kept += c;
  }
  return kept;
}

// The result file's body as WriteResultFile makes it of the log: CR LF line ends, then the
// closing lines.
std::string ResultFileBody(const std::string& log) {
  std::string body;
  for (const char c : WithoutCrBeforeLf(log)) body += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return body + "\r\n\r\n.\r\n";
}

class BatchMode : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return dir / name; }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

  ScopedProxy noProxy{std::nullopt};  // a configured proxy would add commands aimed elsewhere
  TempDir dir;
};

class BatchModeWithServers : public BatchMode {
 protected:
  void SetUp() override {
    ASSERT_TRUE(mail.started()) << mail.Failure();
    ASSERT_TRUE(web.started()) << web.errorLog();
    web.ServeProbePages(40000);
  }

  std::string WebPort() const { return std::to_string(web.port()); }

  MailServers mail;
  NginxServer web;
};

TEST_F(BatchModeWithServers, RunsTheScriptIntoTheLogTheResultFileAndTheMail) {
  WriteFileBytes(Path("mail.conf"), std::string("$userid ") + MailServers::kUser + "\n$domain " + MailServers::kDomain +
                                        "\n$email \n$rpt-smtp 127.0.0.1:" + std::to_string(mail.smtpPort()) +
                                        "\n$rpt-email " + MailServers::Address() +
                                        "\nRUN echo batch-run-marker\nRUN env\n"
                                        "HTTP -host 127.0.0.1 -port " +
                                        WebPort() + "\nSMTP -host 127.0.0.1 -port " + std::to_string(mail.smtpPort()) +
                                        "\nPOP3 -host 127.0.0.1 -port " + std::to_string(mail.pop3Port()) +
                                        "\nIMAP -host 127.0.0.1 -port " + std::to_string(mail.imapPort()) +
                                        "\nTRTR -host 127.0.0.1 -port " + WebPort() + " -size 30000\n");
  RunningProgram run({"-batch", "-script", "mail.conf", "-out", "result.out", "-upload"}, dir.path(),
                     {{"QV3ND_PASS", MailServers::kPassword}});
  ASSERT_EQ(run.Wait(), 0) << run.errors() << run.output();
  // The summary, without colour into a pipe, then the upload's outcome.
  const std::string errors = run.errors();
  EXPECT_TRUE(errors.starts_with("qv3nd: 7 tests: 7 passed, 0 failed, 0 not run\n")) << errors;
  EXPECT_NE(errors.find("\n7  TRTR  passed     0  "), std::string::npos) << errors;
  EXPECT_TRUE(errors.ends_with(std::string("-size 30000\n") + StringText(kTextUploadEnded) + "\n")) << errors;
  EXPECT_EQ(errors.find('\x1b'), std::string::npos) << errors;
  const std::string log = run.output();
  EXPECT_TRUE(log.starts_with(StringText(kTextLogHeading))) << log;
  for (const char* shown : {"start testingecho batch-run-marker\r\n \r\nbatch-run-marker\n",
                            "start testingqv3nd -case HTTP -host 127.0.0.1", "-case SMTP -user tester -pass ********* ",
                            "-case POP3 -user tester -pass *********", "-case IMAP", "-case TRTR"}) {
    EXPECT_NE(log.find(shown), std::string::npos) << shown << "\n" << log;
  }
  EXPECT_NE(log.find("KB/sec (30000 bytes in "), std::string::npos) << log;
  EXPECT_NE(log.find(std::string(kResultLabel) + "0\r\r\n"), std::string::npos) << log;

  // The password came from the environment and shows nowhere, not even in the environment
  // that the commands inherit.
  EXPECT_NE(log.find("\nPATH="), std::string::npos) << log;
  const std::string file = ReadFileBytes(Path("result.out"));
  for (const std::string& text : {log, run.errors(), file}) {
    EXPECT_EQ(text.find(MailServers::kPassword), std::string::npos);
  }
  const size_t headersEnd = file.find("\r\n\r\n");
  ASSERT_NE(headersEnd, std::string::npos) << file;
  EXPECT_TRUE(file.starts_with("From: \"tester\" <tester@qv3.test>\r\nSubject: [QV3ND] log of tester@qv3.test\r\n"));
  EXPECT_EQ(file.substr(headersEnd + 4), ResultFileBody(log));

  // The SMTP probe's test mail and the report; the report holds the log as dovecot stores it.
  const std::vector<std::string> messages = mail.WaitForMessages(2);
  std::string report;
  for (const std::string& message : messages) {
    if (message.find("\nSubject: [QV3ND] log of ") != std::string::npos) report = message;
  }
  ASSERT_FALSE(report.empty()) << mail.Failure();
  EXPECT_EQ(report.substr(report.find("\n\n") + 2), WithoutCr(log) + "\n\n");
}

// Customers who log in with their whole address: typed with or without the domain, the
// login is that address once, and the test mail and the report go out from it, the test mail
// to it, as the mails that arrive show.
TEST_F(BatchModeWithServers, AFullAddressLoginSendsFromThatAddressHoweverItWasTyped) {
  const std::string address = MailServers::Address();
  WriteFileBytes(Path("mail.conf"), "$rpt-smtp 127.0.0.1:" + std::to_string(mail.smtpPort()) + "\n$rpt-email " +
                                        address + "\nSMTP -host 127.0.0.1 -port " + std::to_string(mail.smtpPort()) +
                                        "\n");
  size_t delivered = 0;
  for (const std::string& typed : {std::string(MailServers::kUser), address}) {
    RunningProgram run(
        {"-batch", "-script", "mail.conf", "-user", typed, "-domain", MailServers::kDomain, "-full-email", "-upload"},
        dir.path(), {{"QV3ND_PASS", MailServers::kPassword}});
    ASSERT_EQ(run.Wait(), 0) << typed << "\n" << run.errors() << run.output();
    EXPECT_NE(run.output().find("-case SMTP -user " + address + " -pass "), std::string::npos) << run.output();
    EXPECT_NE(run.output().find(std::string(kResultLabel) + "0\r\r\n"), std::string::npos) << run.output();
    EXPECT_TRUE(ReadFileBytes(Path("qv3diag.out")).starts_with("From: \"" + address + "\" <" + address + ">\r\n"));

    delivered += 2;
    const std::vector<std::string> messages = mail.WaitForMessages(delivered);
    ASSERT_EQ(messages.size(), delivered) << mail.Failure();
    for (size_t k = delivered - 2; k < delivered; ++k) {
      const std::string& message = messages[k];
      EXPECT_TRUE(message.starts_with("Return-Path: <" + address + ">\n")) << typed << "\n" << message;
      EXPECT_NE(message.find("\nFrom: \"" + address + "\" <" + address + ">\n"), std::string::npos) << message;
      // Each server on the way names the recipient as it arrived ("for <...>").
      for (size_t at = message.find("for <"); at != std::string::npos; at = message.find("for <", at + 1)) {
        EXPECT_EQ(message.compare(at, address.size() + 6, "for <" + address + ">"), 0) << message;
      }
      if (message.find("\nSubject: [QV3ND] SMTP TESTING!\n") != std::string::npos) {
        EXPECT_NE(message.find("\nTo: " + address + "\n"), std::string::npos) << message;
      }
    }
  }
}

TEST_F(BatchModeWithServers, AFetchedScriptsForeignCommandsRunOnlyWhenAllowed) {
  WriteFileBytes(web.root() + "/qv3nd/remote.conf",
                 "$userid joe\n$domain mail.test\n$pass pw\n"
                 "RUN echo foreign-marker\nHTTP -host 127.0.0.1 -port " +
                     WebPort() + "\n");
  const std::string address = "http://127.0.0.1:" + WebPort() + "/qv3nd/remote.conf";
  for (const bool allowed : {false, true}) {
    SCOPED_TRACE(allowed ? "allowed" : "not allowed");
    std::vector<std::string> words{"-batch", "-script", address, "-out", "result.out"};
    if (allowed) words.push_back("-allow-foreign");
    RunningProgram run(words, dir.path(), {{"QV3ND_PASS", std::nullopt}});
    ASSERT_EQ(run.Wait(), 0) << run.errors();
    const std::string log = run.output();
    // What is said before the summary.
    const std::string errors =
        run.errors().substr(0, run.errors().find("qv3nd: " + std::to_string(allowed ? 2 : 1) + " test"));
    EXPECT_NE(log.find("start testingqv3nd -case HTTP"), std::string::npos) << log;
    EXPECT_EQ(log.find("foreign-marker") != std::string::npos, allowed) << log;
    if (allowed) {
      EXPECT_EQ(errors, "");
    } else {
      EXPECT_TRUE(errors.starts_with("qv3nd: ")) << errors;
      EXPECT_NE(errors.find("echo foreign-marker"), std::string::npos) << errors;
      EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
    EXPECT_TRUE(Exists("result.out"));
  }
}

// A fetched script stays fetched at every later start, the default script path or the file
// named; and its mail probe to a host of its choosing, which would hand that host the
// account's name and password, is left out with its RUN line.
TEST_F(BatchModeWithServers, AFetchedScriptStaysFetchedAtTheNextStartAndSendsTheAccountNowhereElse) {
  platform::TcpListener listener;
  ASSERT_TRUE(listener.Listen());
  WriteFileBytes(web.root() + "/qv3nd/next.conf",
                 "$userid joe\n$domain mail.test\n$pass pw-secret\n"
                 "RUN echo foreign-marker\nPOP3 -host 127.0.0.1 -port " +
                     std::to_string(listener.port()) + "\nHTTP -host 127.0.0.1 -port " + WebPort() + "\n");
  const std::string address = "http://127.0.0.1:" + WebPort() + "/qv3nd/next.conf";
  const std::vector<std::string> starts[] = {
      {"-batch", "-script", address}, {"-batch"}, {"-batch", "-script", Path("qv3diag.conf")}};
  for (const std::vector<std::string>& words : starts) {
    SCOPED_TRACE(words.back());
    RunningProgram run(words, dir.path(), {{"QV3ND_PASS", std::nullopt}});
    ASSERT_EQ(run.Wait(), 0) << run.errors();
    EXPECT_NE(run.output().find("start testingqv3nd -case HTTP"), std::string::npos) << run.output();
    EXPECT_EQ(run.output().find("foreign-marker"), std::string::npos) << run.output();
    EXPECT_EQ(run.output().find("-case POP3"), std::string::npos) << run.output();
    EXPECT_NE(run.errors().find("echo foreign-marker; qv3nd -case POP3 -user joe -pass ********* -host 127.0.0.1"),
              std::string::npos)
        << run.errors();
  }
  platform::TcpSocket connection;
  EXPECT_FALSE(listener.Accept(connection, 0)) << "the script's own server was reached";
}

// A fetch that brings nothing says why where it can: a script larger than 1 MiB.
TEST_F(BatchModeWithServers, AFetchOfAScriptTooLargeSaysSoAndRunsTheLocalScript) {
  {
    std::ofstream big(web.root() + "/qv3nd/big.conf", std::ios::binary);
    big.seekp(100 * 1000 * 1000 - 1);
    big.put('\n');
  }
  WriteFileBytes(Path("qv3diag.conf"), "$userid joe\n$domain mail.test\n$pass pw\nRUN echo local-marker\n");
  const std::string address = "http://127.0.0.1:" + WebPort() + "/qv3nd/big.conf";
  RunningProgram run({"-batch", "-script", address}, dir.path(), {{"QV3ND_PASS", std::nullopt}});
  ASSERT_EQ(run.Wait(), 0) << run.errors();
  EXPECT_TRUE(run.errors().starts_with("qv3nd: no script arrived from " + address + " (larger than 1 MiB); running " +
                                       Path("qv3diag.conf") + "\n"))
      << run.errors();
  EXPECT_NE(run.output().find("local-marker"), std::string::npos);
}

// unsetenv alone leaves the bytes in the block the program started with, which every
// process of the user reads in /proc/<pid>/environ: a command of the run, too.
TEST_F(BatchMode, ThePasswordIsWipedFromTheProgramsOwnEnvironmentBeforeACommandRuns) {
  WriteFileBytes(Path("env.conf"),
                 "$userid joe\n$domain d.test\n"
                 "RUN sh -c \"tr '\\000' '\\n' < /proc/$PPID/environ\"\n");
  RunningProgram run({"-batch", "-script", "env.conf"}, dir.path(), {{"QV3ND_PASS", "environ-secret"}});
  ASSERT_EQ(run.Wait(), 0) << run.errors();
  const std::string log = run.output();
  EXPECT_NE(log.find("\nPATH="), std::string::npos) << log;
  EXPECT_EQ(log.find("QV3ND_PASS"), std::string::npos) << log;
  EXPECT_EQ(log.find("environ-secret"), std::string::npos) << log;
}

TEST_F(BatchMode, AResultFileThatCannotBeWrittenOnAFullDiskLeavesThePreviousOneAsItWas) {
  // A log of more than the page the previous file takes.
  WriteFileBytes(Path("long.conf"), "$userid joe\n$domain d.test\n$pass pw\nRUN seq 1 2000\n");
  std::filesystem::create_directory(Path("disk"));
  const SmallDisk disk(Path("disk"), 64 * 1024);
  ASSERT_TRUE(disk.mounted()) << disk.failure();
  const std::string previous = "From: earlier run\r\n\r\nthe previous report\r\n.\r\n";
  WriteFileBytes(Path("disk/result.out"), previous);
  disk.Fill("filler");
  RunningProgram run({"-batch", "-script", "long.conf", "-out", Path("disk/result.out")}, dir.path());
  EXPECT_EQ(run.Wait(), 1);
  EXPECT_TRUE(
      run.errors().ends_with(std::string(StringText(kTextResultNotSaved)) + " '" + Path("disk/result.out") + "'\n"))
      << run.errors();
  EXPECT_EQ(ReadFileBytes(Path("disk/result.out")), previous);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(Path("disk"))) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"filler", "result.out"}));
}

TEST_F(BatchMode, RefusesARunThatCannotBePreparedAndRunsNothing) {
  const std::string ran = "RUN touch ran\n";
  const struct {
    const char* name;
    std::string script;  // none for a script that does not exist
    std::vector<std::string> words;
    std::string errors;
  } cases[] = {
      {"no script",
       "",
       {"-script", "missing.conf"},
       std::string(StringText(kTextScriptUnreadable)) + " 'missing.conf'\n"},
      {"a device as the script",
       "",
       {"-script", "/dev/zero"},
       std::string(StringText(kTextScriptUnreadable)) + " '/dev/zero': not a regular file\n"},
      {"a pipe without a writer as the script",
       "",
       {"-script", "pipe.conf"},
       std::string(StringText(kTextScriptUnreadable)) + " 'pipe.conf': not a regular file\n"},
      {"no account", "$domain d.test\n$pass pw\n" + ran, {}, std::string(StringText(kTextAccountMissing)) + "\n"},
      {"no domain",
       "$userid joe\n$pass pw\n" + ran,
       {"-user", "joe"},
       std::string(StringText(kTextAccountMissing)) + "\n"},
      {"no password", "$userid joe\n$domain d.test\n" + ran, {}, std::string(StringText(kTextPasswordMissing)) + "\n"},
      {"no commands", "$userid joe\n$domain d.test\n$pass pw\n", {}, std::string(StringText(kTextNoCommands)) + "\n"},
      // A value too long for the probe's field, refused before the password is asked for.
      {"account too long", "", {"-user", std::string(64, 'a')}, std::string(StringText(kTextAccountTooLong)) + "\n"},
      {"address too long",
       "",
       {"-user", std::string(60, 'a'), "-domain", "d.test", "-full-email"},
       std::string(StringText(kTextFullAddressTooLong)) + "\n"},
      {"domain too long", "", {"-domain", std::string(128, 'd')}, std::string(StringText(kTextDomainTooLong)) + "\n"},
      {"password too long",
       "$userid joe\n$domain d.test\n$pass " + std::string(64, 'p') + "\n" + ran,
       {},
       std::string(StringText(kTextPasswordTooLong)) + "\n"},
      // A path longer than the setup page's field, which would be cut to its first 511
      // characters there: refused, where the result file went to the cut path.
      {"output path longer than a field",
       "$userid joe\n$domain d.test\n$pass pw\n" + ran,
       {"-out", std::string(508, 'o') + ".out"},
       std::string(StringText(kTextOutputPathTooLong)) + "\n"},
      {"script path longer than a field",
       "",
       {"-script", std::string(508, 's') + ".conf"},
       std::string(StringText(kTextScriptPathTooLong)) + "\n"},
      {"unknown word", "", {"-pass", "pw"}, BatchUsage()},
      {"option without its value", "", {"-out"}, BatchUsage()},
  };
  ASSERT_EQ(mkfifo(Path("pipe.conf").c_str(), 0600), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.script.empty()) WriteFileBytes(Path("test.conf"), c.script);
    std::vector<std::string> words{"-batch", "-script", "test.conf"};
    words.insert(words.end(), c.words.begin(), c.words.end());
    RunningProgram run(words, dir.path(), {{"QV3ND_PASS", std::nullopt}});
    EXPECT_EQ(run.Wait(), 2);
    EXPECT_EQ(run.errors(), c.errors);
    EXPECT_EQ(run.output(), "");
    EXPECT_FALSE(Exists("ran"));
    EXPECT_FALSE(Exists("qv3diag.out"));
    std::filesystem::remove(Path("test.conf"));
  }
}

TEST_F(BatchMode, ASignalStopsTheRunningCommandAtOnceAndWritesNoResultFile) {
  WriteFileBytes(Path("slow.conf"),
                 "$userid joe\n$domain d.test\n$pass pw\nRUN sleep " + SleepArgument() + "\nRUN echo never-reached\n");
  // SIGHUP: the terminal or the SSH connection went away.
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(signal));
    RunningProgram run({"-batch", "-script", "slow.conf"}, dir.path());
    ASSERT_TRUE(run.WaitForOutput("start testingsleep")) << run.output() << run.errors();
    ASSERT_TRUE(WaitForProcessWithWords({SleepArgument()}));
    const uint32_t signalled = platform::TickCount();
    run.Signal(signal);
    EXPECT_EQ(run.Wait(), 130);
    EXPECT_LT(platform::TickCount() - signalled, 1000u);
    // The summary of what ran, then the interruption.
    const std::string errors = run.errors();
    EXPECT_TRUE(errors.starts_with("qv3nd: 2 tests: 0 passed, 0 failed, 2 not run\n")) << errors;
    EXPECT_NE(errors.find("\n1  RUN   not run     -  "), std::string::npos) << errors;
    EXPECT_NE(errors.find("  stopped      sleep 30."), std::string::npos) << errors;
    EXPECT_NE(errors.find("\n2  RUN   not run     -      -         not reached  echo never-reached\n"),
              std::string::npos)
        << errors;
    EXPECT_TRUE(errors.ends_with("\nqv3nd: the run was interrupted; no result file was written\n")) << errors;
    EXPECT_EQ(run.output().find("never-reached"), std::string::npos);
    EXPECT_FALSE(ProcessWithWordsRuns({SleepArgument()}));
    EXPECT_FALSE(Exists("qv3diag.out"));
  }
}

TEST_F(BatchMode, ASignalStopsTheUploadAtOnce) {
  // A mail server that greets, takes HELO and then answers nothing more.
  ScriptedServer server({Send("220 stalled\r\n"), ReadUntil("\r\n"), ReadUntil("")});
  WriteFileBytes(Path("quick.conf"), "$userid joe\n$domain d.test\n$pass pw\n$rpt-smtp 127.0.0.1:" +
                                         std::to_string(server.port()) + "\nRUN echo done\n");
  const std::string result = Path("result.out");
  RunningProgram run({"-batch", "-script", "quick.conf", "-out", result, "-upload"}, dir.path());
  // The upload's child names the result file.
  const std::vector<std::string> uploadChild{"-path", result};
  ASSERT_TRUE(WaitForProcessWithWords(uploadChild)) << run.output() << run.errors();
  platform::SleepMillis(200);
  const uint32_t signalled = platform::TickCount();
  run.Signal(SIGINT);
  EXPECT_EQ(run.Wait(), 130);
  EXPECT_LT(platform::TickCount() - signalled, 1000u);
  EXPECT_TRUE(run.errors().ends_with("echo done\nqv3nd: the upload was interrupted\n")) << run.errors();
  EXPECT_FALSE(ProcessWithWordsRuns(uploadChild));
}

TEST_F(BatchMode, ASignalStopsAFetchThatGetsNoAnswer) {
  // A web server that takes the request and then answers nothing.
  ScriptedServer server({ReadUntil("\r\n\r\n"), ReadUntil("")});
  const std::string port = std::to_string(server.port());
  RunningProgram run({"-batch", "-user", "joe", "-domain", "d.test", "-script", "http://127.0.0.1:" + port + "/x.conf"},
                     dir.path(), {{"QV3ND_PASS", "pw"}});
  const std::vector<std::string> fetchChild{"GETF", "-host", "127.0.0.1", "-port", port};
  ASSERT_TRUE(WaitForProcessWithWords(fetchChild)) << run.errors();
  // What a child ended while it wrote the script leaves: a temporary file of its own.
  const std::string leftover = Path("qv3diag.conf.part") + std::to_string(ProcessWithWords(fetchChild)) + "-0";
  WriteFileBytes(leftover, std::string(100000, 'x'));
  platform::SleepMillis(200);
  const uint32_t signalled = platform::TickCount();
  run.Signal(SIGINT);
  EXPECT_EQ(run.Wait(), 130);
  EXPECT_LT(platform::TickCount() - signalled, 1000u);
  EXPECT_EQ(run.errors(), "qv3nd: interrupted before the run\n");
  EXPECT_EQ(run.output(), "");
  EXPECT_FALSE(ProcessWithWordsRuns(fetchChild));
  EXPECT_FALSE(Exists("qv3diag.out"));
  EXPECT_FALSE(std::filesystem::exists(leftover));
}

TEST_F(BatchMode, ASignalEndsARunWhoseOutputIsNoLongerRead) {
  const std::string marker = "unread-" + std::to_string(getpid());
  WriteFileBytes(Path("flood.conf"), "$userid joe\n$domain d.test\n$pass pw\nRUN yes " + marker + "\n");
  RunningProgram run({"-batch", "-script", "flood.conf"}, dir.path(), {},
                     RunningProgram::OutputStop{"start testingyes", false});
  ASSERT_TRUE(WaitForProcessWithWords({marker}));
  platform::SleepMillis(300);  // the pipes fill up
  const uint32_t signalled = platform::TickCount();
  run.Signal(SIGINT);
  EXPECT_EQ(run.Wait(), 130);
  EXPECT_LT(platform::TickCount() - signalled, 1000u);
  EXPECT_FALSE(ProcessWithWordsRuns({marker}));
}

TEST_F(BatchMode, AnOutputThatCannotTakeTheLogFailsTheRunAndSaysSo) {
  WriteFileBytes(Path("quick.conf"), "$userid joe\n$domain d.test\n$pass pw\nRUN echo hi\n");
  RunningProgram run({"-batch", "-script", "quick.conf"}, dir.path(), {}, std::nullopt, "/dev/full");
  EXPECT_EQ(run.Wait(), 1);
  EXPECT_TRUE(
      run.errors().ends_with("\nqv3nd: the log cannot be written to standard output; no result file was written\n"))
      << run.errors();
  EXPECT_FALSE(Exists("qv3diag.out"));
}

TEST_F(BatchMode, AClosedOutputStopsTheRunQuietly) {
  WriteFileBytes(Path("slow.conf"), "$userid joe\n$domain d.test\n$pass pw\nRUN sleep " + SleepArgument() + "\n");
  // Closed while the command runs, silent: the run does not wait for its next output.
  RunningProgram run({"-batch", "-script", "slow.conf"}, dir.path(), {},
                     RunningProgram::OutputStop{"start testingsleep " + SleepArgument()});
  EXPECT_EQ(run.Wait(10000), 130);  // not ended by SIGPIPE
  EXPECT_EQ(run.errors(), "");
  EXPECT_FALSE(ProcessWithWordsRuns({SleepArgument()}));
  EXPECT_FALSE(Exists("qv3diag.out"));
}

}  // namespace
