// The progress line: the command that runs and its number, cut to the terminal's width.
#include "batch/progress_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ProgressLine, ShowsTheCommandThatRunsAndItsNumber) {
  ProgressLine line(3, 80);
  line.Start(0, "ping -c 4 127.0.0.1");
  EXPECT_EQ(line.Shown(), "\r\x1b[K[1/3] ping -c 4 127.0.0.1");
  line.Start(1, "qv3nd -case SMTP -user joe -pass ****");
  EXPECT_EQ(line.Shown(), "\r\x1b[K[2/3] qv3nd -case SMTP -user joe -pass ****");
}

TEST(ProgressLine, StaysWithinTheTerminalsWidth) {
  ProgressLine line(12, 20);
  line.Start(0, "qv3nd -case TRTR -host www.corvane.example -size 512000");
  EXPECT_EQ(line.Shown(), ProgressLine::Erased() + "[1/12] qv3nd -case ");  // 19 columns, one spare
}

}  // namespace
