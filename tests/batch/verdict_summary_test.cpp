// The batch run's summary: one line per command in aligned columns, coloured on request.
#include "batch/verdict_summary.h"

#include <gtest/gtest.h>

namespace {

// One verdict for each kind of row: passed without and with a speed, failed with a nonzero code,
// stopped while running, and never reached. The last two have no code, and only the stopped one
// has spent time.
std::vector<Verdict> SomeVerdicts() {
  Verdict smtp{"qv3nd -case SMTP -user joe -pass *** -host mail",
               CommandKind::kSmtp,
               Outcome::kPassed,
               0,
               "the test ran to its end",
               std::nullopt,
               1234};
  Verdict trtr{"qv3nd -case TRTR -host speed",
               CommandKind::kTrtr,
               Outcome::kPassed,
               0,
               "the test ran to its end",
               Speed{1979.06, 3072000, 1.516},
               1600};
  Verdict ping{"ping -c 4 mail",
               CommandKind::kPing,
               Outcome::kFailed,
               2,
               "ended with status 2: ping: mail: Name or service not known",
               std::nullopt,
               15};
  Verdict stopped{"sleep 30", CommandKind::kRun, Outcome::kNotRun, std::nullopt, "stopped", std::nullopt, 20500};
  Verdict later{"ipconfig /all", CommandKind::kRun, Outcome::kNotRun, std::nullopt, "not reached", std::nullopt, 0};
  return {smtp, trtr, ping, stopped, later};
}

// Times are given in milliseconds and shown in seconds with one decimal: 1234 becomes "1.2 s" and
// 15 becomes "0.0 s", while the 0 of the command not reached becomes "-". A missing code is "-"
// and a missing speed is blank. The ping's reason is the longest and sets the width of its column;
// the command comes last and needs no padding.
TEST(FormatVerdictSummary, CountsTheOutcomesAndAlignsTheColumns) {
  EXPECT_EQ(FormatVerdictSummary(SomeVerdicts(), false),
            "qv3nd: 5 tests: 2 passed, 1 failed, 2 not run\n"
            "#  test  result   code    time         speed  reason                                                      "
            "command\n"
            "1  SMTP  passed      0   1.2 s                the test ran to its end                                     "
            "qv3nd -case SMTP -user joe -pass *** -host mail\n"
            "2  TRTR  passed      0   1.6 s  1979.06 KB/s  the test ran to its end                                     "
            "qv3nd -case TRTR -host speed\n"
            "3  PING  failed      2   0.0 s                ended with status 2: ping: mail: Name or service not known  "
            "ping -c 4 mail\n"
            "4  RUN   not run     -  20.5 s                stopped                                                     "
            "sleep 30\n"
            "5  RUN   not run     -       -                not reached                                                 "
            "ipconfig /all\n");
}

// The escape codes must not count towards the column width. "passed" is one letter shorter than
// "not run", so three spaces follow its reset code and two follow the other's. The count line and
// the header stay uncoloured.
TEST(FormatVerdictSummary, ColoursOnlyTheOutcomes) {
  const std::string text = FormatVerdictSummary(SomeVerdicts(), true);
  EXPECT_NE(text.find("  SMTP  \x1b[32mpassed\x1b[0m   "), std::string::npos) << text;
  EXPECT_NE(text.find("  PING  \x1b[31mfailed\x1b[0m   "), std::string::npos) << text;
  EXPECT_NE(text.find("  RUN   \x1b[33mnot run\x1b[0m  "), std::string::npos) << text;
  EXPECT_TRUE(text.starts_with("qv3nd: 5 tests: 2 passed, 1 failed, 2 not run\n#  test  result   code"));
}

// A single verdict must give "1 test", not "1 tests".
TEST(FormatVerdictSummary, SaysSoWhenThereIsOneTest) {
  EXPECT_TRUE(FormatVerdictSummary({SomeVerdicts()[0]}, false).starts_with("qv3nd: 1 test: 1 passed,"));
}

}  // namespace
