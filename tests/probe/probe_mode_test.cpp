// The probe mode's command line, case table, result block and usage text.
#include "probe/probe_mode.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>

#include "platform/files.h"
#include "tests/support/environment.h"
#include "tests/support/run_program.h"
#include "wire/case_table.h"
#include "wire/probe_command_line.h"
#include "wire/result_codes.h"

namespace {

// Checks the probe mode at two levels: the formatting functions are called directly, and the whole
// program is run through RunQv3nd() with its exit status and output compared. The usage test joins
// the two, feeding the examples the program prints back into the command line reader. Words handed
// to Read() begin with the program's name, while those handed to RunQv3nd() leave it out.
ProbeOptions Read(const std::vector<std::string>& words) { return ReadProbeCommandLine(words).value().options; }

// The rate is bytes times 1000000 divided by the microseconds, cut to a whole number, then divided
// by 1024: 1024000 bytes in 2500000 µs are 409600 bytes per second, or 400.00 KB. Zero
// microseconds must give 0.00 and no division. 4000000000 bytes times 1000000 needs 64 bits.
TEST(FormatSpeedLine, ComputesTheRateInWholeBytesPerSecond) {
  const struct {
    uint32_t bytes;
    uint64_t micros;
    const char* line;
  } cases[] = {
      {1024000, 2500000, "Upload Speed.: 400.00 KB/sec (1024000 bytes in 2.500 sec.)\r\n"},
      {10000000, 10000000, "Upload Speed.: 976.56 KB/sec (10000000 bytes in 10.000 sec.)\r\n"},
      {0, 0, "Upload Speed.: 0.00 KB/sec (0 bytes in 0.000 sec.)\r\n"},
      {5000, 0, "Upload Speed.: 0.00 KB/sec (5000 bytes in 0.000 sec.)\r\n"},
      {4000000000u, 1000, "Upload Speed.: 3906250000.00 KB/sec (4000000000 bytes in 0.001 sec.)\r\n"},
      {4000000000u, 1, "Upload Speed.: 3906250000000.00 KB/sec (4000000000 bytes in 0.000 sec.)\r\n"},
      {1023, 1000000, "Upload Speed.: 1.00 KB/sec (1023 bytes in 1.000 sec.)\r\n"},
      // A 3 MB transfer of 1.4 ms: the rate from the microseconds, the seconds rounded.
      {3072000, 1400, "Upload Speed.: 2142857.14 KB/sec (3072000 bytes in 0.001 sec.)\r\n"},
      {3072000, 2499999, "Upload Speed.: 1200.00 KB/sec (3072000 bytes in 2.500 sec.)\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatSpeedLine("Upload Speed.", c.bytes, c.micros), c.line);
}

TEST(FormatResultBlock, LabelsTheCodeInBig5) {
  // The label's bytes are escapes, so the encoding of the source cannot alter them. The code
  // stands in a literal of its own because a hex escape swallows every hex digit after it, and
  // "\x20" would run on into 90005. 20 bytes in 1000 µs are 20000 bytes per second, hence 19.53.
  EXPECT_EQ(FormatResultBlock(90005, 20, 1000, 0, 0),
            "\r\n\xA6\x5E\xB6\xC7\xBF\xF9\xBB\x7E\x3A\x20"
            "90005\r\n"
            "Upload Speed.: 19.53 KB/sec (20 bytes in 0.001 sec.)\r\n"
            "Receive Speed.: 0.00 KB/sec (0 bytes in 0.000 sec.)\r\n");
}

TEST(ProbeModeProgram, TooFewWordsPrintTheUsageAndLeaveTheWizardToStart) {
  // Without a display the wizard cannot open a window and keep the test waiting.
  const ScopedNoDisplay noDisplay;
  const ProgramRun run = RunQv3nd({"-case", "HTTP"});
  EXPECT_EQ(run.exitStatus, 2);
  const std::string program = std::string("qv3nd") + platform::kExecutableSuffix;
  EXPECT_EQ(run.output.rfind("Usage:\r\n  " + program + " -case [options]\r\n\r\n  options:\r\n", 0), 0u) << run.output;
  EXPECT_NE(run.output.find("     TRCR $host  (= tracert $host )\r\n"), std::string::npos);
  EXPECT_NE(run.output.find("\r\nExamples:\r\n  " + program + " -case "), std::string::npos);
}

// Each example, typed as it stands, runs a probe with the options it shows.
TEST(ProbeModeProgram, TheUsageExamplesRunTheProbeMode) {
  const ScopedNoDisplay noDisplay;
  const std::string output = RunQv3nd({}).output;
  const std::string heading = "Examples:\r\n";
  const size_t examples = output.find(heading);
  ASSERT_NE(examples, std::string::npos) << output;
  // The lines after "Examples:" up to the empty line, split at blanks.
  std::vector<std::vector<std::string>> lines;
  std::istringstream text(output.substr(examples + heading.size()));
  // getline removes the "\n" and leaves the "\r", so the empty line that ends the examples reads
  // as "\r".
  for (std::string line; std::getline(text, line) && line != "\r";) {
    std::istringstream words(line);
    // Reading by words also drops the "\r" at the line's end, which would otherwise stick to the
    // last option's value.
    lines.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
  }
  ASSERT_EQ(lines.size(), 2u) << output;
  for (const std::vector<std::string>& words : lines) {
    // Fatal, because the checks below index into the words.
    ASSERT_GE(words.size(), 5u);
    EXPECT_EQ(words[0], std::string("qv3nd") + platform::kExecutableSuffix);
    EXPECT_EQ(words[1], "-case");
    ASSERT_GE(FindCase(words[2].c_str()), 0) << words[2];
    EXPECT_STRNE(Read(words).host, "");
  }
  EXPECT_STREQ(Read(lines[0]).url, "/index.html");
  const ProbeOptions smtp = Read(lines[1]);
  EXPECT_STREQ(smtp.user, "joe");
  EXPECT_STREQ(smtp.email, "joe@example.com");
}

TEST(ProbeModeProgram, UnknownCasesWriteNothingFromTheProbeMode) {
  const ScopedNoDisplay noDisplay;
  // "smtp" shows that the case word is matched with its capitals, "SMT" that a beginning of a
  // known word is not enough.
  for (const char* word : {"smtp", "SMT", "ZZZ"}) {
    const ProgramRun run = RunQv3nd({"-case", word, "-host", "h"});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.output.find("Usage:"), std::string::npos);
    EXPECT_EQ(run.output.find(kResultLabel), std::string::npos);
  }
  // The case word DNS is known, but the option before it has to be -case.
  EXPECT_EQ(RunQv3nd({"-test", "DNS", "-host", "h"}).exitStatus, 2);
}

TEST(ProbeModeProgram, ToolCasesReportTheWordCountThroughTextModeLineEnds) {
  // The result is 5 because the program's own name counts along with the four words given here.
  const ProgramRun run = RunQv3nd({"-case", "DNS", "-host", "h"});
  EXPECT_EQ(run.exitStatus, 0);
  // The whole output is compared, so nothing may come before the block. Every "\r\n" of the block
  // has gained a second "\r" on its way through the text mode stream.
  EXPECT_EQ(run.output, std::string("\r\r\n") + kResultLabel +
                            "5\r\r\n"
                            "Upload Speed.: 0.00 KB/sec (0 bytes in 0.000 sec.)\r\r\n"
                            "Receive Speed.: 0.00 KB/sec (0 bytes in 0.000 sec.)\r\r\n");
}

TEST(ProbeModeProgram, APortWithoutDigitsFailsWithASocketError) {
  const ProgramRun run = RunQv3nd({"-case", "HTTP", "-host", "127.0.0.1", "-port", "abc"});
  // The failure is reported in the result block and not by the exit status.
  EXPECT_EQ(run.exitStatus, 0);
  // The "\r" after the number keeps a longer number that begins with the same digits from
  // matching.
  EXPECT_NE(run.output.find(std::string(kResultLabel) + "10061\r"), std::string::npos) << run.output;
}

}  // namespace
