// The progress line: told from the run's command headers, cut to the terminal's width.
#include "batch/progress_line.h"

#include <gtest/gtest.h>

#include <string>

#include "texts/string_table.h"

namespace {

std::string Header(const std::string& command) {
  return "\r\n--****--\r\n" + std::string(StringText(kTextStartTesting)) + command + "\r\n \r\n";
}

TEST(ProgressLine, CountsTheCommandHeadersAndShowsTheCommand) {
  ProgressLine line(3, 80);
  EXPECT_FALSE(line.Note(StringText(kTextLogHeading)));
  EXPECT_TRUE(line.Note(Header("ping -c 4 127.0.0.1")));
  EXPECT_EQ(line.Shown(), "\r\x1b[K[1/3] ping -c 4 127.0.0.1");
  // Output of the command, even output that looks like a separator, starts nothing.
  EXPECT_FALSE(line.Note("\r\n--****--\r\nPING 127.0.0.1\n"));
  EXPECT_TRUE(line.Note(Header("qv3nd -case SMTP -user joe -pass ****")));
  EXPECT_EQ(line.Shown(), "\r\x1b[K[2/3] qv3nd -case SMTP -user joe -pass ****");
}

TEST(ProgressLine, StaysWithinTheTerminalsWidth) {
  ProgressLine line(12, 20);
  line.Note(Header("qv3nd -case TRTR -host www.corvane.example -size 512000"));
  EXPECT_EQ(line.Shown(), ProgressLine::Erased() + "[1/12] qv3nd -case ");  // 19 columns, one spare
}

}  // namespace
