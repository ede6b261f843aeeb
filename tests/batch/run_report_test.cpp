// The batch run's JSON report (-json) as a program that reads it sees it: valid against its
// schema (docs/run-report.schema.json, by python3-jsonschema), holding what the run did, to a
// file or on standard output in place of the log.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/socket.h"
#include "tests/batch/running_program.h"
#include "tests/support/environment.h"
#include "tests/support/temp_dir.h"

namespace {

// Validates the report at `path` against the schema and gives the fields a test compares,
// one per line, or the validator's complaint.
const char* const kReader = R"(
import json, sys, jsonschema
schema = json.load(open(sys.argv[1]))
report = json.load(open(sys.argv[2], encoding='utf-8'))
jsonschema.Draft202012Validator(schema).validate(report)
print(report['status'], report['exitStatus'], report['resultFile'], report['start'] is None, len(report['machine']))
for test in report['tests']:
    print(test['number'], test['kind'], test['result'], test['code'], test['reason'], '|', test['command'])
)";

// The reader's output is the only verdict: the exit status from pclose is dropped, and "2>&1" puts
// a traceback or schema complaint into the returned text, where it fails the caller's comparison
// and gets printed. The path goes to the shell unquoted, so it must hold no spaces or shell
// characters.
std::string Read(const std::string& reportPath, const TempDir& dir) {
  const std::string reader = dir / "read_report.py";
  WriteFileBytes(reader, kReader);
  const std::string command = "/usr/bin/python3 " + reader + " " RUN_REPORT_SCHEMA " " + reportPath + " 2>&1";
  std::string fields;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "cannot start python3";
  char buffer[4096];
  for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) fields.append(buffer, got);
  pclose(pipe);
  return fields;
}

// The listener lives only for this call, so the port it was given has no listener left when the
// HTTP probe connects. 0 means that no port could be had.
int RefusedPort() {
  platform::TcpListener listener;
  return listener.Listen(0) ? listener.port() : 0;
}

class RunReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One command that passes and two that fail. The byte E9 is é in Latin-1 and not valid UTF-8
    // here, so the report has to convert it; the hyphen after it also ends the hex escape.
    WriteFileBytes(dir / "report.conf",
                   "$userid joe\n$domain d.test\n$pass pw\nRUN echo caf\xE9-marker\nRUN false\n"
                   "HTTP -host 127.0.0.1 -port " +
                       std::to_string(RefusedPort()) + "\n");
  }

  ScopedProxy noProxy{std::nullopt};  // a configured proxy would add commands
  TempDir dir;
};

TEST_F(RunReportTest, AFileHoldsTheRunsVerdictsBesideTheLog) {
  RunningProgram run({"-batch", "-script", "report.conf", "-json", "report.json"}, dir.path());
  ASSERT_EQ(run.Wait(), 0) << run.errors();
  EXPECT_NE(run.output().find("caf\xE9-marker"), std::string::npos);
  const std::string fields = Read(dir / "report.json", dir);
  // Failed tests leave the exit status at 0. "False" says that a start is recorded, 4 is the
  // number of machine entries.
  EXPECT_TRUE(fields.starts_with("finished 0 " + (dir / "qv3diag.out") + " False 4\n")) << fields;
  // The log kept the single byte E9, while the report, read as UTF-8, gives the character U+00E9.
  EXPECT_NE(fields.find("\n1 RUN passed 0 ended with status 0 | echo caf\u00E9-marker\n"), std::string::npos) << fields;
  EXPECT_NE(fields.find("\n2 RUN failed 1 ended with status 1 | false\n"), std::string::npos) << fields;
  EXPECT_NE(fields.find("\n3 HTTP failed 10061 the server refused the connection | qv3nd -case HTTP"),
            std::string::npos)
      << fields;
}

TEST_F(RunReportTest, OnStandardOutputItTakesThePlaceOfTheLog) {
  RunningProgram run({"-batch", "-script", "report.conf", "-json", "-", "-out", "result.out"}, dir.path());
  ASSERT_EQ(run.Wait(), 0) << run.errors();
  // Standard output must be one JSON document and nothing else: a stray log line would make
  // json.load fail.
  WriteFileBytes(dir / "stdout.json", run.output());
  const std::string fields = Read(dir / "stdout.json", dir);
  // A path given with -out is reported as typed, the default one above with its folder.
  EXPECT_TRUE(fields.starts_with("finished 0 result.out False 4\n")) << fields << run.output();
  EXPECT_EQ(run.output().find("start testing"), std::string::npos);
  EXPECT_NE(ReadFileBytes(dir / "result.out").find("caf\xE9-marker"), std::string::npos);
  EXPECT_TRUE(run.errors().starts_with("qv3nd: 3 tests: 1 passed, 2 failed, 0 not run\n")) << run.errors();
}

TEST_F(RunReportTest, ARefusedRunIsReportedWithItsStatus) {
  RunningProgram run({"-batch", "-script", "missing.conf", "-json", "report.json"}, dir.path(),
                     {{"QV3ND_PASS", std::nullopt}});
  ASSERT_EQ(run.Wait(), 2) << run.errors();
  // Compared whole, so the report also lists no tests; "None True 0" stands for no result file, no
  // start and no machine entries.
  EXPECT_EQ(Read(dir / "report.json", dir), "refused 2 None True 0\n");
}

TEST_F(RunReportTest, AReportThatCannotBeWrittenFailsTheRun) {
  RunningProgram run({"-batch", "-script", "report.conf", "-json", "no-such-folder/report.json"}, dir.path());
  // The commands themselves can run here; the missing folder alone turns status 0 into 1.
  EXPECT_EQ(run.Wait(), 1);
  EXPECT_TRUE(run.errors().ends_with("qv3nd: the report cannot be written to 'no-such-folder/report.json'\n"))
      << run.errors();
}

}  // namespace
