// The run controller with a recording observer: the log of whole command lists run as real
// children, each command's start, the stop and the end states.
#include "runner/run_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "runner/command_display.h"
#include "runner/machine_description.h"
#include "runner/quoted_password.h"
#include "script/zentrik_app.h"
#include "tests/runner/recording_observer.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "texts/string_table.h"

namespace {

// Builds the exact text expected ahead of a command's output. Nothing is masked here, so the
// caller passes the command as the log should show it.
std::string CommandHeader(const std::string& shown) {
  return "\r\n--****--\r\n" + std::string(StringText(kTextStartTesting)) + shown + "\r\n \r\n";
}

class TestRunFixture : public ::testing::Test {
 protected:
  TempDir dir;
  CZentrik_App app{Qv3ndPath(), dir.path().string()};
  std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
  std::vector<std::shared_ptr<RunJob>> jobs;

  // Nothing of a test's runs is left for the next test.
  void TearDown() override {
    // A non-fatal check lets the loop go on to the remaining jobs if one does not stop in time.
    // Some tests have already stopped their job, so stopping an ended run has to return true
    // again.
    for (const auto& job : jobs) EXPECT_TRUE(StopTestRunAndWait(*job, 10000));
  }

  // Replaces the app's command list and starts a run that reports to `to`, or to the fixture's
  // current observer if none is given. A failed start is recorded as a failure and returned as
  // null.
  std::shared_ptr<RunJob> Start(const std::vector<std::string>& commands, std::shared_ptr<RunObserver> to = nullptr) {
    app.commands.assign(commands.begin(), commands.end());
    std::shared_ptr<RunJob> job = StartTestRun(app, to != nullptr ? to : observer);
    EXPECT_NE(job, nullptr);
    if (job != nullptr) jobs.push_back(job);
    return job;
  }

  // Waits until the current command's child has started.
  std::shared_ptr<platform::ChildProcess> RunningChild(RunJob& job) {
    // 3000 polls 10 ms apart allow the child about 30 seconds. An id of 0 counts as not started
    // yet, so a stored child object alone is not enough.
    for (int i = 0; i < 3000; ++i) {
      if (auto child = job.childProcess.Load(); child != nullptr && child->id() != 0) return child;
      platform::SleepMillis(10);
    }
    return nullptr;
  }

  std::string Head() const { return std::string(StringText(kTextLogHeading)) + MachineDescription(); }
};

TEST_F(TestRunFixture, AWholeListGivesTheHeaderSeparatorsMaskedCommandsAndOutput) {
  app.variables["$pass"] = "pa ss";
  const std::string shell = "/bin/sh -c \"echo out; echo err >&2\"";
  const std::string probe = "qv3nd -case SMTP -user u -pass pa ss -domain d -host 127.0.0.1 -port 1";
  Start({shell, probe});
  ASSERT_TRUE(observer->WaitForEnd());
  // The same probe is run directly and its output serves as the expected tail of the log, so no
  // error text is fixed here. "pa" and "ss" are separate arguments because the unquoted command
  // line splits the password at its space.
  const ProgramRun refused = RunQv3nd(
      {"-case", "SMTP", "-user", "u", "-pass", "pa", "ss", "-domain", "d", "-host", "127.0.0.1", "-port", "1"});
  EXPECT_EQ(observer->log(),
            Head() + CommandHeader(shell) + "out\nerr\n" +
                CommandHeader("qv3nd -case SMTP -user u -pass ***** -domain d -host 127.0.0.1 -port 1") +
                refused.output);
  const std::vector<std::string> outputs = observer->outputs();
  ASSERT_GE(outputs.size(), 3u);
  EXPECT_EQ(outputs[0], StringText(kTextLogHeading));
  EXPECT_EQ(outputs[1], MachineDescription());
  EXPECT_EQ(outputs[2], CommandHeader(shell));
  EXPECT_NE(MachineDescription().find("OS: "), std::string::npos);
  // Each start comes before its command's header, with the command as the header shows it.
  const auto starts = observer->starts();
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].first, 0u);
  // The number after "@" is how many outputs had been recorded when the start was reported. The
  // heading and the machine description make 2, and the header then becomes outputs[2], so the
  // start came first.
  EXPECT_EQ(starts[0].second, shell + " @2");
  EXPECT_EQ(starts[1].first, 1u);
  const auto probeHeader =
      std::find(outputs.begin(), outputs.end(),
                CommandHeader("qv3nd -case SMTP -user u -pass ***** -domain d -host 127.0.0.1 -port 1"));
  ASSERT_NE(probeHeader, outputs.end());
  EXPECT_EQ(starts[1].second, "qv3nd -case SMTP -user u -pass ***** -domain d -host 127.0.0.1 -port 1 @" +
                                  std::to_string(probeHeader - outputs.begin()));
}

// Whether any process of the process group `group` is left, zombies included.
bool GroupIsLeft(int group) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The second field is the program name in parentheses and may itself hold spaces or ")", so
    // the fields after it are read from the last ")". In "42 (a b) S 1 42" the rest is " S 1 42":
    // state S, parent 1, group 42.
    const size_t close = line.rfind(')');
    if (close == std::string::npos) continue;
    std::istringstream rest(line.substr(close + 1));
    char state = 0;
    int parent = 0, processGroup = 0;
    if (rest >> state >> parent >> processGroup && processGroup == group) return true;
  }
  return false;
}

TEST_F(TestRunFixture, ARunThatRanToItsEndIsFinished) {
  const std::shared_ptr<RunJob> job = Start({"true"});
  EXPECT_TRUE(job->runActive.load());  // from the moment the run is started
  ASSERT_TRUE(observer->WaitForEnd());
  EXPECT_TRUE(StopTestRunAndWait(*job, 10000));
  EXPECT_FALSE(job->runActive.load());
  EXPECT_EQ(observer->ends(), std::vector<RunEnd>{RunEnd::kFinished});
}

TEST_F(TestRunFixture, AStopEndsTheChildAtOnceAndStartsNoFurtherCommand) {
  const std::shared_ptr<RunJob> job = Start({"cat", "echo never"});
  const std::shared_ptr<platform::ChildProcess> child = RunningChild(*job);
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(job->commandRunning.load());
  // Only the flag is set: the run has to notice it and end the child without the help of
  // StopTestRunAndWait.
  job->stopRequested.store(true);
  ASSERT_TRUE(observer->WaitForEnd());
  EXPECT_TRUE(child->WaitForExit(10000));
  EXPECT_FALSE(job->commandRunning.load());
  EXPECT_EQ(observer->log(), Head() + CommandHeader("cat"));
  EXPECT_EQ(observer->ends(), std::vector<RunEnd>{RunEnd::kInterrupted});
  EXPECT_EQ(observer->starts().size(), 1u);
}

TEST_F(TestRunFixture, AStopBetweenTwoCommandsEndsInterruptedWithTheLogKept) {
  // Set as the first command's output reaches the log: whether the run sees it while that
  // command is still marked as running or only after it, no further command starts.
  std::shared_ptr<RunJob> job;
  std::mutex started;
  observer->OnOutput([&](std::string_view text) {
    std::lock_guard<std::mutex> lock(started);
    if (text == "first\n") job->stopRequested.store(true);
  });
  {
    // Holding the lock across Start makes an early callback wait until `job` is assigned;
    // otherwise it could dereference a null pointer. std::mutex is not recursive, so this also
    // relies on Start not delivering output on the calling thread.
    std::lock_guard<std::mutex> lock(started);
    job = Start({"echo first", "echo second"});
  }
  ASSERT_TRUE(observer->WaitForEnd());
  EXPECT_EQ(observer->ends(), std::vector<RunEnd>{RunEnd::kInterrupted});
  EXPECT_EQ(observer->log(), Head() + CommandHeader("echo first") + "first\n");
  // The callback refers to `job` and `started`, locals that are gone before TearDown runs, so the
  // run has to be over while they still exist.
  EXPECT_TRUE(StopTestRunAndWait(*job, 10000));
}

TEST_F(TestRunFixture, StopAndWaitLeavesNoThreadNoChildAndNoGrandchild) {
  const std::shared_ptr<RunJob> job = Start({"/bin/sh -c \"sleep 30 & echo started; sleep 30\"", "echo never"});
  ASSERT_TRUE(observer->WaitForLog("started\n"));
  // Read before the stop. The child leads its own process group, so its id is also the group's id
  // and covers the shell and both sleeps.
  const int group = job->childProcess.Load()->id();
  EXPECT_TRUE(GroupIsLeft(group));
  EXPECT_TRUE(StopTestRunAndWait(*job, 10000));
  EXPECT_FALSE(job->runActive.load());
  EXPECT_FALSE(job->commandRunning.load());
  EXPECT_FALSE(GroupIsLeft(group));
  EXPECT_EQ(observer->ends().size(), 1u);
  EXPECT_EQ(observer->log().find("never"), std::string::npos);
}

TEST_F(TestRunFixture, StopAndWaitEndsWhatACommandLeftBehindInItsGroup) {
  // The shell ends at once, and its output with it; the background sleep stays in its group.
  const std::shared_ptr<RunJob> job = Start({"/bin/sh -c \"sleep 30 >/dev/null 2>&1 &\""});
  ASSERT_TRUE(observer->WaitForEnd());
  EXPECT_EQ(observer->end(), RunEnd::kFinished);
  const int group = job->childProcess.Load()->id();
  // GroupIsLeft counts zombies too, so the shell has to be gone first; what is then found in the
  // group is the sleep.
  EXPECT_TRUE(job->childProcess.Load()->WaitForExit(10000));
  EXPECT_TRUE(GroupIsLeft(group));
  EXPECT_TRUE(StopTestRunAndWait(*job, 10000));
  EXPECT_FALSE(GroupIsLeft(group));
}

TEST_F(TestRunFixture, ACommandWhoseChildCannotStartShowsItsHeaderAndTheEndFollowsTheOneBefore) {
  const std::string tooLong = "echo " + std::string(1100, 'x');
  // The end depends on whether some command started: rows with a working echo, before or after the
  // failure, end kFinished, and the row without one ends kInterrupted. The third row's logTail
  // leaves out the failed command's header, because only the end of the log is compared.
  const struct {
    std::vector<std::string> commands;
    RunEnd end;
    std::string logTail;
  } cases[] = {
      {{"echo first", "qv3-no-such-program -x"},
       RunEnd::kFinished,
       "first\n" + CommandHeader("qv3-no-such-program -x")},
      {{"qv3-no-such-program"}, RunEnd::kInterrupted, CommandHeader("qv3-no-such-program")},
      {{"qv3-no-such-program", "echo second"}, RunEnd::kFinished, CommandHeader("echo second") + "second\n"},
      {{"echo first", tooLong}, RunEnd::kFinished, "first\n" + CommandHeader(tooLong)},
  };
  for (const auto& c : cases) {
    observer = std::make_shared<RecordingObserver>();
    const std::shared_ptr<RunJob> job = Start(c.commands);
    ASSERT_TRUE(observer->WaitForEnd());
    EXPECT_EQ(observer->end(), c.end) << c.commands.front();
    EXPECT_TRUE(observer->log().ends_with(c.logTail)) << observer->log();
    EXPECT_FALSE(job->commandRunning.load()) << c.commands.front();
  }
}

TEST_F(TestRunFixture, ARunWithoutAnyStartedCommandEndsInterruptedWithNothingRunning) {
  for (const std::vector<std::string>& commands : {std::vector<std::string>{}, {"echo " + std::string(1100, 'x')}}) {
    observer = std::make_shared<RecordingObserver>();
    const std::shared_ptr<RunJob> job = Start(commands);
    ASSERT_TRUE(observer->WaitForEnd());
    EXPECT_EQ(observer->end(), RunEnd::kInterrupted);
    EXPECT_FALSE(job->commandRunning.load());
  }
}

TEST_F(TestRunFixture, ChunksAreAppendedAsTheyComeNeverMergedAndNeverLargerThan1022Bytes) {
  // The half-second pause puts the two words in separate reads, so merging them would show. seq
  // writes 18 + 270 + 3600 + 10005 = 13893 bytes, which at 1022 bytes a chunk takes at least 14
  // chunks.
  Start({"/bin/sh -c \"printf first; sleep 0.5; printf second\"", "seq 1 3000"});
  ASSERT_TRUE(observer->WaitForEnd());
  std::vector<std::string> appends = observer->outputs();
  const auto first = std::find(appends.begin(), appends.end(), "first");
  ASSERT_NE(first, appends.end());
  EXPECT_EQ(*(first + 1), "second");
  std::string numbers;
  // Skips "first", "second" and the header of the seq command. The rest is joined because the
  // places where chunks break are not fixed.
  for (auto at = first + 3; at != appends.end(); ++at) {
    EXPECT_LE(at->size(), 1022u);
    numbers += *at;
  }
  std::string expected;
  for (int i = 1; i <= 3000; ++i) expected += std::to_string(i) + "\n";
  EXPECT_EQ(numbers, expected);
}

TEST_F(TestRunFixture, NulBytesInTheOutputReachTheLogWithEveryByteAfterThem) {
  // printf writes a NUL for \000; 3000 NULs from head fill several chunks.
  Start({"printf ab\\000cd\\n", "head -c 3000 /dev/zero"});
  ASSERT_TRUE(observer->WaitForEnd());
  // The explicit length 6 (2 + 1 + 2 + 1) is needed because a string built from the plain literal
  // would stop at the NUL.
  EXPECT_EQ(observer->log(), Head() + CommandHeader("printf ab\\000cd\\n") + std::string("ab\0cd\n", 6) +
                                 CommandHeader("head -c 3000 /dev/zero") + std::string(3000, '\0'));
}

// A server that quotes the password back, here in two chunks: the log never holds it.
TEST_F(TestRunFixture, APasswordQuotedBackByACommandIsShownAsFourStars) {
  app.variables["$pass"] = "quoted-secret";
  // The two halves are written 0.3 seconds apart, so "quoted-" has to be held back until the next
  // chunk decides. The command holds the halves only separately, which is why its header is
  // expected unmasked.
  const std::string command = "/bin/sh -c \"printf -- '-ERR wrong password: quoted-'; sleep 0.3; printf 'secret!'\"";
  Start({command});
  ASSERT_TRUE(observer->WaitForEnd());
  EXPECT_EQ(observer->log(), Head() + CommandHeader(command) + "-ERR wrong password: ****!");
}

TEST(QuotedPasswordFilter, MasksEveryWholeOccurrenceOfAPasswordOfFourOrMoreCharacters) {
  // Four stars stand for the password whatever its length. After "pass s3c" the filter has to keep
  // "s3c" back until "ret" completes it. "aaaaa" holds one whole match counted from the left, and
  // the fifth "a" is left over.
  const struct {
    const char* password;
    std::vector<std::string> chunks;
    std::string shown;
  } cases[] = {
      {"s3cret", {"-ERR wrong password: s3cret\r\n"}, "-ERR wrong password: ****\r\n"},
      {"s3cret", {"pass s3c", "ret and s3cret"}, "pass **** and ****"},
      {"s3cret", {"s", "3", "c", "r", "e", "t."}, "****."},
      {"s3cret", {"s3c", "x s3cre"}, "s3cx s3cre"},  // the held-back start comes out in the end
      {"aaaa", {"aaaaa"}, "****a"},
      {"abcd", {"abcd"}, "****"},
      {"abc", {"abc abc"}, "abc abc"},  // shorter ones are left alone
      {"", {"text"}, "text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.password);
    QuotedPasswordFilter filter(c.password);
    std::string shown;
    for (const std::string& chunk : c.chunks) {
      const std::string piece = filter.Pass(chunk);
      // Shorter passwords pass through unmasked, and find("") returns 0 for the empty one, so this
      // check would fail for both.
      if (std::string(c.password).size() >= 4) {
        EXPECT_EQ(piece.find(c.password), std::string::npos);
      }
      shown += piece;
    }
    EXPECT_EQ(shown + filter.Finish(), c.shown);
  }
}

TEST(DisplayCommand, MasksEveryCharacterOfThePassword) {
  // Here one star stands for one character, unlike the fixed four of QuotedPasswordFilter. The
  // known password is masked with its spaces, so "my secret" gives 9 stars. If another text
  // follows -pass, the word up to the next space is masked, so "unknown" gives 7.
  const struct {
    const char* command;
    const char* password;
    const char* shown;
  } cases[] = {
      {"ip address show", "secret", "ip address show"},
      {"qv3nd -case SMTP -user u -pass secret -domain d -host h", "secret",
       "qv3nd -case SMTP -user u -pass ****** -domain d -host h"},
      {"qv3nd -case POP3 -user u -pass secret", "secret", "qv3nd -case POP3 -user u -pass ******"},
      {"qv3nd -case SMTP -user u -pass my secret -domain d", "my secret",
       "qv3nd -case SMTP -user u -pass ********* -domain d"},
      {"qv3nd -case SMTP -user u -pass unknown -domain d", "", "qv3nd -case SMTP -user u -pass ******* -domain d"},
      {"qv3nd -case SMTP -user u -pass other -domain d", "secret", "qv3nd -case SMTP -user u -pass ***** -domain d"},
      {"qv3nd -case SMTP -pass secret -pass again x", "secret", "qv3nd -case SMTP -pass ****** -pass ***** x"},
      {"qv3nd -case SMTP -user u -pass  -domain d", "", "qv3nd -case SMTP -user u -pass  -domain d"},
      {"-pass secret", "secret", "-pass secret"},
      // An account named "-pass": its marker overlaps the one before the password.
      {"qv3nd -case POP3 -user -pass -pass secret", "secret", "qv3nd -case POP3 -user -pass ***** ******"},
      // A quoted password word is masked whole, quotes included.
      {"qv3nd -case POP3 -user u -pass \"my \\\"secret\\\"\" -host h", "my \"secret\"",
       "qv3nd -case POP3 -user u -pass *************** -host h"},
      {"qv3nd -case POP3 -user u -pass \"a b\"", "", "qv3nd -case POP3 -user u -pass *****"},
      {"qv3nd -case POP3 -user u -pass \"\" -host h", "", "qv3nd -case POP3 -user u -pass ** -host h"},
  };
  for (const auto& c : cases) EXPECT_EQ(DisplayCommand(c.command, c.password), c.shown) << c.command;
}

}  // namespace
