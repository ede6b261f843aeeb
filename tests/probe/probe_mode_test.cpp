// The probe mode's command line, case table, result block and usage text.
#include "probe/probe_mode.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>

#include "probe/case_table.h"
#include "probe/result_codes.h"
#include "tests/support/environment.h"
#include "tests/support/run_program.h"

namespace {

TEST(FindCase, MatchesTheNameOverItsMatchLength) {
  const struct {
    const char* word;
    int index;
  } cases[] = {
      {"DNS", 0},  {"DNS1", 0},  {"SMTP", 1}, {"SMTPX", 1}, {"SMTPS", 1}, {"GETF", 9},
      {"TRTR", 8}, {"smtp", -1}, {"SMT", -1}, {"ZZZ", -1},  {"", -1},     {"TCRT", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(FindCase(c.word), c.index) << c.word;
}

ProbeOptions Read(const std::vector<std::string>& words) {
  ProbeOptions options;
  ReadProbeOptions(words, FindCase(words[2].c_str()), options);
  return options;
}

TEST(ReadProbeOptions, ScansPairsAndSkipsOtherWordsOneByOne) {
  ProbeOptions o = Read({"qv3nd", "-case", "HTTP", "-x", "v", "-host", "h"});
  EXPECT_STREQ(o.host, "h");
  EXPECT_EQ(o.port, 80);
  EXPECT_STREQ(o.url, "/");

  o = Read({"qv3nd", "-case", "HTTP", "-user", "-host", "-host", "h"});
  EXPECT_STREQ(o.user, "-host");
  EXPECT_STREQ(o.host, "h");

  o = Read({"qv3nd", "-case", "HTTP", "-host", "a", "-host", "b", "-port"});
  EXPECT_STREQ(o.host, "b");
  EXPECT_EQ(o.port, 80);  // an option word in the last position is ignored
}

TEST(ReadProbeOptions, BuildsTheAddressWhenNoEmailIsGiven) {
  EXPECT_STREQ(Read({"qv3nd", "-case", "SMTP", "-user", "joe", "-domain", "d.example"}).email, "joe@d.example");
  EXPECT_STREQ(Read({"qv3nd", "-case", "SMTP", "-host", "h"}).email, "@");
  // A login that is a whole address already is the address.
  EXPECT_STREQ(Read({"qv3nd", "-case", "SMTP", "-user", "joe@d.example", "-domain", "d.example"}).email,
               "joe@d.example");
  EXPECT_STREQ(Read({"qv3nd", "-case", "SMTP", "-user", "joe", "-email", "x@y"}).email, "x@y");
}

TEST(ReadProbeOptions, AppliesTheCaseDefaults) {
  ProbeOptions o = Read({"qv3nd", "-case", "TRTS", "-host", "h"});
  EXPECT_EQ(o.port, 80);
  EXPECT_STREQ(o.url, "/cgi-bin/qv3nd/upload");
  EXPECT_EQ(o.size, 102400);
  o = Read({"qv3nd", "-case", "TRTR", "-host", "h"});
  EXPECT_STREQ(o.url, "/qv3nd/download");
  EXPECT_EQ(o.size, 512000);
  o = Read({"qv3nd", "-case", "GETF", "-host", "h"});
  EXPECT_STREQ(o.url, "/qv3nd/qv3diag_net.conf");
  EXPECT_EQ(o.path, DefaultScriptPath());
  EXPECT_EQ(Read({"qv3nd", "-case", "POP3", "-host", "h"}).port, 110);
  EXPECT_EQ(Read({"qv3nd", "-case", "IMAP", "-host", "h"}).port, 143);
  EXPECT_EQ(Read({"qv3nd", "-case", "SMTP", "-host", "h", "-port", "2525"}).port, 2525);
}

TEST(ReadProbeOptions, ReadsNumbersAndCutsLongTexts) {
  const struct {
    const char* text;
    int32_t value;
  } numbers[] = {
      {"abc", 0},
      {"  -12x", -12},
      {"+7", 7},
      {"", 0},
      {" \t-", 0},
      {"0000000000000000000000042", 42},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},
      {"4294967297", INT32_MAX},  // would wrap to 1
      {"99999999999999999999999", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-2147483649", INT32_MIN},
      {"-99999999999999999999999", INT32_MIN},
  };
  for (const auto& n : numbers) {
    EXPECT_EQ(Read({"qv3nd", "-case", "HTTP", "-port", n.text}).port, n.value) << n.text;
    EXPECT_EQ(Read({"qv3nd", "-case", "TRTR", "-size", n.text}).size, n.value) << n.text;
  }
  const std::string longPass(100, 'p');
  EXPECT_EQ(std::string(Read({"qv3nd", "-case", "POP3", "-pass", longPass}).pass), std::string(63, 'p'));
}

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
  EXPECT_EQ(FormatResultBlock(90005, 20, 1000, 0, 0),
            "\r\n\xA6\x5E\xB6\xC7\xBF\xF9\xBB\x7E\x3A\x20"
            "90005\r\n"
            "Upload Speed.: 19.53 KB/sec (20 bytes in 0.001 sec.)\r\n"
            "Receive Speed.: 0.00 KB/sec (0 bytes in 0.000 sec.)\r\n");
}

TEST(ProbeModeProgram, TooFewWordsPrintTheUsageAndLeaveTheWizardToStart) {
  const ScopedNoDisplay noDisplay;
  const ProgramRun run = RunQv3nd({"-case", "HTTP"});
  EXPECT_EQ(run.exitStatus, 2);
  EXPECT_EQ(run.output.rfind("Usage:\r\n  qv3nd -case [options]\r\n\r\n  options:\r\n", 0), 0u) << run.output;
  EXPECT_NE(run.output.find("     TRCR $host  (= tracert $host )\r\n"), std::string::npos);
  EXPECT_NE(run.output.find("\r\nExamples:\r\n  qv3nd -case "), std::string::npos);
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
  for (std::string line; std::getline(text, line) && line != "\r";) {
    std::istringstream words(line);
    lines.emplace_back(std::istream_iterator<std::string>(words), std::istream_iterator<std::string>());
  }
  ASSERT_EQ(lines.size(), 2u) << output;
  for (const std::vector<std::string>& words : lines) {
    ASSERT_GE(words.size(), 5u);
    EXPECT_EQ(words[0], "qv3nd");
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
  for (const char* word : {"smtp", "SMT", "ZZZ"}) {
    const ProgramRun run = RunQv3nd({"-case", word, "-host", "h"});
    EXPECT_EQ(run.exitStatus, 2);
    EXPECT_EQ(run.output.find("Usage:"), std::string::npos);
    EXPECT_EQ(run.output.find(kResultLabel), std::string::npos);
  }
  EXPECT_EQ(RunQv3nd({"-test", "DNS", "-host", "h"}).exitStatus, 2);
}

TEST(ProbeModeProgram, ToolCasesReportTheWordCountThroughTextModeLineEnds) {
  const ProgramRun run = RunQv3nd({"-case", "DNS", "-host", "h"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.output, std::string("\r\r\n") + kResultLabel +
                            "5\r\r\n"
                            "Upload Speed.: 0.00 KB/sec (0 bytes in 0.000 sec.)\r\r\n"
                            "Receive Speed.: 0.00 KB/sec (0 bytes in 0.000 sec.)\r\r\n");
}

TEST(ProbeModeProgram, APortWithoutDigitsFailsWithASocketError) {
  const ProgramRun run = RunQv3nd({"-case", "HTTP", "-host", "127.0.0.1", "-port", "abc"});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_NE(run.output.find(std::string(kResultLabel) + "10061\r"), std::string::npos) << run.output;
}

}  // namespace
