// The upload's command line, its failure reasons and its failure message.
#include "report/upload_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/process.h"
#include "wire/result_reasons.h"
#include "texts/string_table.h"

namespace {

// The account values here hold no blank or quote and stand bare, while the path is quoted whatever
// it holds: the 3000 plain letters in IsNeverCut get quotes too.
TEST(FormatUploadCommandLine, PlainValuesGoInAsTheyAreAndThePathInQuotes) {
  const std::map<std::string, std::string> variables = {{"$conntest", "/opt/qv3nd/qv3nd"},
                                                        {"$userid", "joe"},
                                                        {"$pass", "s3cret"},
                                                        {"$domain", "mail.example"},
                                                        {"$rpt-smtp", "smtp.example"},
                                                        {"$rpt-email", "report@corvane.example"}};
  EXPECT_EQ(FormatUploadCommandLine(variables, "/home/joe/qv3 diag.out"),
            "/opt/qv3nd/qv3nd -case SMTP -user joe -pass s3cret -domain mail.example -host smtp.example "
            "-email report@corvane.example -path \"/home/joe/qv3 diag.out\"");
}

// The line is checked by splitting it again, since what counts is the words the child receives,
// not the way they were quoted.
TEST(FormatUploadCommandLine, EveryValueReachesTheChildAsOneWord) {
  // The password holds a blank, a quote and a final backslash, which could swallow a closing quote
  // put right after it. Its "$smtp_server" has to arrive as plain text. The server and mailbox
  // values carry a "-path" of their own, which must stay inside their word instead of becoming a
  // second option.
  const std::map<std::string, std::string> variables = {
      {"$conntest", "/opt/qv3 nd/qv3nd (1)"},          {"$userid", "joe smith"},
      {"$pass", "se cr\"et\\ $smtp_server\\"},         {"$domain", ""},
      {"$rpt-smtp", "smtp.example -path /etc/passwd"}, {"$rpt-email", "addr -path FILE \""}};
  EXPECT_EQ(
      platform::SplitCommandLine(FormatUploadCommandLine(variables, "C:\\out dir\\")),
      (std::vector<std::string>{"/opt/qv3 nd/qv3nd (1)", "-case", "SMTP", "-user", "joe smith", "-pass",
                                "se cr\"et\\ $smtp_server\\", "-domain", "", "-host", "smtp.example -path /etc/passwd",
                                "-email", "addr -path FILE \"", "-path", "C:\\out dir\\"}));
  // Unset variables still give a word each, an empty one. If they were dropped, "-user" would take
  // "-pass" as its value and the later options would shift.
  const std::vector<std::string> none = platform::SplitCommandLine(FormatUploadCommandLine({}, "r.out"));
  EXPECT_EQ(none, (std::vector<std::string>{"", "-case", "SMTP", "-user", "", "-pass", "", "-domain", "", "-host", "",
                                            "-email", "", "-path", "r.out"}));
}

TEST(FormatUploadCommandLine, AReportServerMayNameItsPort) {
  // A port is split off only when a host stands before the colon and nothing but a short run of
  // digits after it: "smtp.example:587" gives two options. An empty port, an empty host, text
  // after the digits, six digits or the further colons of "::1" leave the value whole as the host.
  const struct {
    const char* server;
    std::vector<std::string> words;
  } cases[] = {
      {"127.0.0.1:2525", {"-host", "127.0.0.1", "-port", "2525"}},
      {"smtp.example:587", {"-host", "smtp.example", "-port", "587"}},
      {"smtp.example:", {"-host", "smtp.example:"}},
      {":25", {"-host", ":25"}},
      {"smtp.example:25 -path x", {"-host", "smtp.example:25 -path x"}},
      {"::1", {"-host", "::1"}},
      {"h:123456", {"-host", "h:123456"}},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> words =
        platform::SplitCommandLine(FormatUploadCommandLine({{"$rpt-smtp", c.server}}, "r.out"));
    // The words from "-host" up to, but without, "-email" are compared, so an unexpected "-port"
    // shows up as well as a missing one.
    const auto host = std::ranges::find(words, "-host");
    const auto email = std::ranges::find(words, "-email");
    EXPECT_EQ(std::vector<std::string>(host, email), c.words) << c.server;
  }
}

TEST(FormatUploadCommandLine, IsNeverCut) {
  const std::string longPath(3000, 'p');
  const std::string line = FormatUploadCommandLine({{"$conntest", "qv3nd"}}, longPath);
  // The 2 counts the quotes around the path, so the last 3002 characters must be the whole quoted
  // path.
  EXPECT_EQ(line.substr(line.size() - longPath.size() - 2), "\"" + longPath + "\"");
}

TEST(UploadReasonId, MapsTheProbeCodesToTheUploadsReasons) {
  // The codes next to the mapped ones, such as 90000, 90005 and 90200, guard against a mapping by
  // wide ranges. 0 has a reason too, because an upload stopped after a result line of 0 is
  // reported as a failure with that code.
  const struct {
    int code;
    TextId reason;
  } cases[] = {
      {90001, kTextSmtpFailed},
      {90004, kTextSmtpFailed},
      {90100, kTextSmtpFailed},
      {90101, kTextSmtpFailed},
      {90102, kTextSmtpFailed},
      {90103, kTextSmtpFailed},
      {90104, kTextSmtpFailed},
      {90002, kTextInvalidAccount},
      {90003, kTextInvalidPassword},
      {90105, kTextUploadFileUnreadable},
      {0, kTextUnknown},
      {90000, kTextUnknown},
      {90005, kTextUnknown},
      {90200, kTextUnknown},
      {90201, kTextUnknown},
      {10061, kTextUnknown},
      {-1, kTextUnknown},
      {kUploadNotStarted, kTextUnknown},
      {kUploadStopped, kTextUnknown},
      {kUploadNoResult, kTextUnknown},
  };
  for (const auto& c : cases) EXPECT_EQ(UploadReasonId(c.code), c.reason) << c.code;
}

TEST(FormatUploadFailureMessage, LaysTheMessageOutLineByLine) {
  EXPECT_EQ(FormatUploadFailureMessage(90003, "/home/joe/qv3diag.out", "report@corvane.example"),
            "Failed to upload test result.\n"
            "\n"
            "path: /home/joe/qv3diag.out\n"
            "\n"
            "error: 90003\n"
            "reason: Invalid email password!\n"
            "\n"
            "Please re-upload again or send to  report@corvane.example.  Thank you!");
  // An empty mailbox leaves its place empty and the sentence around it unchanged, hence the two
  // blanks before the full stop.
  const std::string noMailbox = FormatUploadFailureMessage(kUploadNotStarted, "r.out", "");
  EXPECT_NE(noMailbox.find("error: 999999\nreason: Unknown\n"), std::string::npos);
  EXPECT_NE(noMailbox.find("\nPlease re-upload again or send to  .  Thank you!"), std::string::npos);
}

TEST(FormatUploadFailureMessage, IsNeverCut) {
  const std::string longPath(2000, 'p');
  const std::string message = FormatUploadFailureMessage(0, longPath, "m@x");
  EXPECT_NE(message.find("path: " + longPath + "\n"), std::string::npos);
  // "m@x.  Thank you!" is 16 characters long; finding it at the very end shows that the 2000
  // letters of the path pushed nothing out.
  EXPECT_EQ(message.substr(message.size() - 16), "m@x.  Thank you!");
}

}  // namespace
