// ConsolePipe against real children: shell scripts, the system's tools and the program's own
// probe mode.
#include "jobs/console_pipe.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "platform/error_codes.h"
#include "tests/jobs/pipe_reading.h"
#include "tests/support/run_program.h"

namespace {

// True once no process with `pid` exists, not even a zombie.
bool Vanishes(int pid) {
  const std::string entry = "/proc/" + std::to_string(pid);
  for (int i = 0; i < 500; ++i) {
    if (!std::filesystem::exists(entry)) return true;
    platform::SleepMillis(10);
  }
  return false;
}

TEST(ConsolePipe, StandardOutputAndErrorArriveMergedInTheOrderWritten) {
  // The writers switch streams in both directions, so two separate pipes read in turn could
  // deliver the lines out of order.
  EXPECT_EQ(RunToEnd("/bin/sh -c \"echo one; echo two >&2; sleep 0.1; echo three >&2; echo four\""),
            "one\ntwo\nthree\nfour\n");
}

TEST(ConsolePipe, AChildThatWritesNothingEndsTheOutputAtOnce) {
  ConsolePipe pipe;
  ASSERT_EQ(pipe.Create("true"), 0);
  char buffer[1024];
  EXPECT_EQ(pipe.Read(buffer, 1023), 0);
  EXPECT_EQ(pipe.error, 0);
}

TEST(ConsolePipe, WordsReachTheChildAsTheWindowsRulesSplitThem) {
  // The child's line holds a\\\"b: three backslashes before a quote make one backslash and a
  // literal quote, so the word is a\"b. The empty quotes still make a word, and printf repeats its
  // format for each one.
  EXPECT_EQ(RunToEnd("printf \"[%s]\" \"two words\" a\\\\\\\"b \"\" end"), "[two words][a\\\"b][][end]");
}

TEST(ConsolePipe, TheOutputEndsOnlyWhenAGrandchildHoldingThePipeHasEnded) {
  ConsolePipe pipe;
  ASSERT_EQ(pipe.Create("/bin/sh -c \"(sleep 0.5; echo late) & echo early\""), 0);
  std::string output;
  char buffer[1024];
  const int got = pipe.Read(buffer, 1023);
  output.append(buffer, static_cast<size_t>(got > 0 ? got : 0));
  EXPECT_TRUE(pipe.process->WaitForExit(kExitWaitMillis));  // the shell is gone, its child is not
  output += ReadAll(pipe);
  EXPECT_EQ(output, "early\nlate\n");
}

TEST(ConsolePipe, AChildReadingItsInputWaitsUntilItIsEndedFromAnotherThread) {
  ConsolePipe pipe;
  ASSERT_EQ(pipe.Create("cat"), 0);
  EXPECT_FALSE(pipe.process->WaitForExit(300));  // the input stays open and empty
  // The thread works on its own copy of process while this one blocks in ReadAll, which returns
  // only once cat's end of the output pipe is closed.
  std::thread stopper([process = pipe.process] { process->Terminate(0); });
  EXPECT_EQ(ReadAll(pipe), "");
  stopper.join();
  EXPECT_EQ(pipe.error, 0) << pipe.errorText;  // the broken pipe is the normal end
  EXPECT_TRUE(pipe.process->WaitForExit(kExitWaitMillis));
}

TEST(ConsolePipe, CloseEndsTheChildsInput) {
  ConsolePipe pipe;
  ASSERT_EQ(pipe.Create("cat"), 0);
  // cat runs until its input ends, so the wait below would time out if Close kept the writing end
  // open.
  pipe.Close();
  EXPECT_TRUE(pipe.process->WaitForExit(kExitWaitMillis));
}

TEST(ConsolePipe, EndingAChildEndsEveryProcessOfItsGroup) {
  ConsolePipe pipe;
  // The background subshell inherits the output pipe. If ending reached only the shell, ReadAll
  // would block for the rest of the 20 seconds and then return "survived".
  ASSERT_EQ(pipe.Create("/bin/sh -c \"(sleep 20; echo survived) & echo started; wait\""), 0);
  char buffer[1024];
  ASSERT_GT(pipe.Read(buffer, 1023), 0);
  EXPECT_STREQ(buffer, "started\n");
  pipe.process->Terminate(0);
  EXPECT_EQ(ReadAll(pipe), "");
}

TEST(ConsolePipe, TheChildIsReapedAndEndingItAfterwardsIsHarmless) {
  ConsolePipe pipe;
  ASSERT_EQ(pipe.Create("true"), 0);
  const int pid = pipe.process->id();
  ASSERT_GT(pid, 0);
  ReadAll(pipe);
  pipe.Close();
  EXPECT_TRUE(Vanishes(pid));
  // A reaped pid can be given to an unrelated process, so ending must cope with a child that is
  // already gone, however often it is called.
  pipe.process->Terminate(0);
  pipe.process->Terminate(0);
}

TEST(ConsolePipe, EndingAChildBeforeItStartsMakesCreateFail) {
  ConsolePipe pipe;
  // The process object exists before Create, so a stop that comes first is remembered and Create
  // starts nothing: the id stays 0.
  pipe.process->Terminate(0);
  EXPECT_EQ(pipe.Create("cat"), platform::kErrorOperationAborted);
  EXPECT_EQ(pipe.process->id(), 0);
}

TEST(ConsolePipe, TheChildHasItsOwnSessionAndNoTerminal) {
  ConsolePipe pipe;
  ASSERT_EQ(pipe.Create("cat /proc/self/stat"), 0);
  const std::string stat = ReadAll(pipe);
  // pid (comm) state ppid pgrp session tty_nr ...
  int pid = 0, parent = 0, group = 0, session = 0, terminal = -1;
  char state = 0;
  ASSERT_EQ(std::sscanf(stat.c_str(), "%d (cat) %c %d %d %d %d", &pid, &state, &parent, &group, &session, &terminal), 6)
      << stat;
  EXPECT_EQ(pid, pipe.process->id());
  EXPECT_EQ(group, pid);
  EXPECT_EQ(session, pid);
  EXPECT_EQ(terminal, 0);
}

TEST(ConsolePipe, MegabytesArriveWholeAndInOrder) {
  std::string expected;
  for (int i = 1; i <= 400000; ++i) expected += std::to_string(i) + "\n";
  // About 2.7 MB, far more than a pipe holds by default, so seq has to block and resume while the
  // reader drains it.
  EXPECT_EQ(RunToEnd("seq 1 400000"), expected);
}

TEST(ConsolePipe, AProgramThatDoesNotExistFailsAtTheProcessStart) {
  ConsolePipe pipe;
  EXPECT_EQ(pipe.Create("qv3-no-such-program -x"), 2);
  EXPECT_STREQ(pipe.commandLine, "qv3-no-such-program -x");
  EXPECT_STREQ(pipe.errorText,
               "ERROR: API = CreateProcess. ( at line193 )\n  error code = 2.\n"
               "   message = No such file or directory.\n");
  char buffer[1024];
  // After a failed start Read reports the end at once instead of blocking, and Close leaves the
  // error in place.
  EXPECT_EQ(pipe.Read(buffer, 1023), 0);
  pipe.Close();
  EXPECT_EQ(pipe.error, 2);
  EXPECT_EQ(pipe.process->id(), 0);
}

TEST(ConsolePipe, ACommandLineThatDoesNotFitIsRefusedNotCut) {
  ConsolePipe pipe;
  // The 5 + 1100 = 1105 characters are too many, so Create refuses them, while commandLine keeps
  // the first 1023.
  const std::string line = "echo " + std::string(1100, 'x');
  EXPECT_EQ(pipe.Create(line.c_str()), platform::kErrorFilenameTooLong);
  EXPECT_EQ(std::string(pipe.commandLine), line.substr(0, 1023));
  EXPECT_EQ(pipe.process->id(), 0);
}

TEST(ConsolePipe, ANullCommandLineOrBufferIsRefused) {
  ConsolePipe pipe;
  // The refusal leaves error at 0 and the pipe usable: the same object starts a child next.
  EXPECT_EQ(pipe.Create(nullptr), 1);
  EXPECT_EQ(pipe.error, 0);
  ASSERT_EQ(pipe.Create("true"), 0);
  EXPECT_EQ(pipe.Read(nullptr, 1023), 0);
  EXPECT_EQ(pipe.error, platform::kErrorInvalidParameter);
  EXPECT_STREQ(pipe.errorText,
               "ERROR: API = ConsolePipe::Read. ( at line221 )\n  error code = 87.\n"
               "   message = Invalid argument.\n");
}

TEST(ConsolePipe, RunsTheProgramsOwnProbeMode) {
  const std::string output = RunToEnd(std::string(Qv3ndPath()) + " -case HTTP -host 127.0.0.1 -port 1");
  EXPECT_NE(output.find("10061"), std::string::npos) << output;
}

}  // namespace
