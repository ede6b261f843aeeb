// The whole upload against the real mail servers: a result file written from a run's log,
// mailed by the program's own probe mode through postfix into dovecot's mailbox.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "report/result_file.h"
#include "report/upload_job.h"
#include "tests/report/recording_upload_observer.h"
#include "tests/support/mail_servers.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "texts/string_table.h"
#include "wire/result_codes.h"

namespace {

using namespace std::string_literals;
using Variables = std::map<std::string, std::string>;

// A log as the test-run page hands it over: LF line ends, the probe children's CR before
// each, a probe's own result line, and lines that would end the mail early unless stuffed.
const std::string kLog =
    std::string("Corvane connect testing result :\n\n--****--\nstart testing qv3nd -case HTTP\n \n") +
    "HTTP/1.0 200 OK\r\n\r\n" + kResultLabel + "10061\r\n.\r\n" + ".\n..two dots\n.QUIT\nlast line\n";

class UploadMailTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(servers_.started()) << servers_.Failure(); }

  Variables Account(const char* password, const char* user = MailServers::kUser) const {
    return {{"$conntest", Qv3ndPath()},
            {"$userid", user},
            {"$email", MailServers::Address()},
            {"$pass", password},
            {"$domain", MailServers::kDomain},
            {"$rpt-smtp", "127.0.0.1:" + std::to_string(servers_.smtpPort())},
            {"$rpt-email", MailServers::Address()}};
  }

  // Uploads the file at `path` and returns the message the page shows.
  std::string Upload(const Variables& variables, const std::string& path) {
    const auto observer = std::make_shared<RecordingUploadObserver>();
    const std::shared_ptr<UploadJob> job = StartUpload(observer, variables, path);
    if (job == nullptr) return "no upload";
    const std::optional<UploadOutcome> outcome = observer->WaitForOutcome();
    return outcome ? outcome->message : "no message";
  }

  std::string Failure(int code, const char* reason, const std::string& path,
                      const std::string& mailbox = MailServers::Address()) const {
    return "Failed to upload test result.\n\npath: " + path + "\n\nerror: " + std::to_string(code) +
           "\nreason: " + reason + "\n\nPlease re-upload again or send to  " + mailbox + ".  Thank you!";
  }

  MailServers servers_;
  TempDir dir_;
};

TEST_F(UploadMailTest, TheResultFileArrivesWithTheLogUnchanged) {
  const std::string path = dir_ / "qv3diag.out";
  ASSERT_EQ(WriteResultFile(path, kLog.c_str(), Account(MailServers::kPassword)), 1);
  EXPECT_EQ(Upload(Account(MailServers::kPassword), path), StringText(kTextUploadSucceeded));
  const std::vector<std::string> messages = servers_.WaitForMessages(1);
  ASSERT_EQ(messages.size(), 1u) << servers_.Failure();
  // Stored with LF line ends, after the headers: the log, then the two empty lines before the ".".
  std::string expected;
  for (const char c : kLog) {
    if (c != '\r') expected += c;
  }
  const size_t headersEnd = messages[0].find("\n\n");
  ASSERT_NE(headersEnd, std::string::npos) << messages[0];
  EXPECT_EQ(messages[0].substr(headersEnd + 2), expected + "\n\n");
  EXPECT_NE(messages[0].find("\nSubject: [QV3ND] log of " + MailServers::Address() + "\n"), std::string::npos);
}

// A NUL byte that a command printed is part of the log: the file is sent by its length, so
// the mail arrives whole instead of stopping at the NUL and leaving the server waiting.
TEST_F(UploadMailTest, ALogWithANulByteArrivesWhole) {
  const std::string path = dir_ / "qv3diag.out";
  const std::string log = "before the NUL \0 after it\nlast line\n"s;
  ASSERT_EQ(WriteResultFile(path, log, Account(MailServers::kPassword)), 1);
  EXPECT_EQ(Upload(Account(MailServers::kPassword), path), StringText(kTextUploadSucceeded));
  const std::vector<std::string> messages = servers_.WaitForMessages(1);
  ASSERT_EQ(messages.size(), 1u) << servers_.Failure();
  EXPECT_NE(messages[0].find("NUL \0 after it\nlast line\n"s), std::string::npos) << messages[0];
}

TEST_F(UploadMailTest, AWrongPasswordIsReportedWithItsReason) {
  const std::string path = dir_ / "qv3diag.out";
  ASSERT_EQ(WriteResultFile(path, kLog.c_str(), Account("wrong")), 1);
  EXPECT_EQ(Upload(Account("wrong"), path), Failure(kPasswordRefused, "Invalid email password!", path));
}

TEST_F(UploadMailTest, AMissingResultFileIsReportedWithItsReason) {
  const std::string path = dir_ / "never-written.out";
  EXPECT_EQ(Upload(Account(MailServers::kPassword), path),
            Failure(kMessageFileMissing, "Cannot open upload file!", path));
}

// The awkward account, and the program itself as a copy saved under a name with blanks.
TEST_F(UploadMailTest, APasswordWithBlanksQuotesAndBackslashesDeliversTheFile) {
  Variables account = Account(MailServers::kAwkwardPassword, MailServers::kAwkwardUser);
  account["$conntest"] = dir_ / "qv3nd (1)";
  std::filesystem::copy_file(Qv3ndPath(), account["$conntest"]);
  std::filesystem::permissions(account["$conntest"], std::filesystem::perms::owner_all);
  const std::string path = dir_ / "qv3 diag.out";
  ASSERT_EQ(WriteResultFile(path, kLog.c_str(), account), 1);
  EXPECT_EQ(Upload(account, path), StringText(kTextUploadSucceeded));
  const std::vector<std::string> messages = servers_.WaitForMessages(1);
  ASSERT_EQ(messages.size(), 1u) << servers_.Failure();
  EXPECT_NE(messages[0].find("\nlast line\n"), std::string::npos) << messages[0];
}

// A report mailbox that tried to name a file of its own ("-path") is one address, which the
// server refuses: neither that file nor the result file is mailed.
TEST_F(UploadMailTest, AReportMailboxCannotChooseTheFileThatIsMailed) {
  const std::string path = dir_ / "qv3diag.out";
  const std::string other = dir_ / "other.txt";
  WriteFileBytes(other, "Subject: not the result\r\n\r\nprivate text\r\n.\r\n");
  Variables account = Account(MailServers::kPassword);
  ASSERT_EQ(WriteResultFile(path, kLog.c_str(), account), 1);
  account["$rpt-email"] = MailServers::Address() + " -path " + other + " \"";
  EXPECT_EQ(Upload(account, path), Failure(kRcptToRefused, "SMTP process failed!", path, account["$rpt-email"]));
  EXPECT_TRUE(servers_.WaitForMessages(1, 2000).empty());
}

}  // namespace
