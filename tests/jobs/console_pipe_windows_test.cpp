// ConsolePipe against real Windows children: the system's command interpreter and tools, and
// a decoy of a tool's name in the working folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include "jobs/console_pipe.h"
#include "tests/jobs/pipe_reading.h"
#include "tests/support/environment.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(WindowsConsolePipe, StandardOutputAndErrorArriveMergedInTheOrderWritten) {
  EXPECT_EQ(RunToEnd("cmd /c \"echo one& echo two>&2& echo three\""), "one\r\ntwo\r\nthree\r\n");
}

TEST(WindowsConsolePipe, TheExitCodeIsTheChildsOwnUnlessItWasEnded) {
  ConsolePipe pipe;
  ASSERT_EQ(pipe.Create("cmd /c exit 3"), 0) << pipe.errorText;
  EXPECT_EQ(ReadAll(pipe), "");
  ASSERT_TRUE(pipe.process->WaitForExit(kExitWaitMillis));
  EXPECT_EQ(pipe.process->ExitStatus(), 3);
  pipe.process->Terminate(1);  // harmless afterwards, and the code stays the child's
  EXPECT_EQ(pipe.process->ExitStatus(), 3);
}

// The grandchild reads the input that stays open and empty, holding the output: ending the
// child ends it too, through the job they share, and the output ends.
TEST(WindowsConsolePipe, EndingAChildEndsWhatItStartedAndTheOutputEnds) {
  ConsolePipe pipe;
  ASSERT_EQ(pipe.Create("cmd /c \"cmd /c set /p line=\""), 0) << pipe.errorText;
  EXPECT_FALSE(pipe.process->WaitForExit(300));
  std::thread stopper([process = pipe.process] { process->Terminate(0); });
  EXPECT_EQ(ReadAll(pipe), "");
  stopper.join();
  pipe.Close();
  pipe.process->ReleaseGroup();
  EXPECT_TRUE(pipe.process->WaitUntilGone(kExitWaitMillis));
  EXPECT_EQ(pipe.process->ExitStatus(), std::nullopt);
}

TEST(WindowsConsolePipe, AProgramThatDoesNotExistFailsAtTheProcessStart) {
  ConsolePipe pipe;
  EXPECT_EQ(pipe.Create("qv3-no-such-program -x"), 2);
  EXPECT_TRUE(
      std::string(pipe.errorText).starts_with("ERROR: API = CreateProcess. ( at line193 )\n  error code = 2.\n"))
      << pipe.errorText;
  char buffer[1024];
  EXPECT_EQ(pipe.Read(buffer, 1023), 0);
}

// A tool's name in the working folder and first on PATH is not what runs: the system's is.
TEST(WindowsConsolePipe, ASystemToolComesFromTheSystemFolderWhateverLiesInTheWorkingFolder) {
  const std::string system = RunToEnd("hostname");
  ASSERT_FALSE(system.empty());
  TempDir downloads;
  std::filesystem::copy_file(Qv3ndPath(), downloads / "hostname.exe");
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(downloads.path());
  {
    const ScopedEnvironment path("PATH", downloads.path().string() + ";" + std::getenv("PATH"));
    EXPECT_EQ(RunToEnd("hostname"), system);
    EXPECT_EQ(RunToEnd("HOSTNAME.EXE"), system);
  }
  std::filesystem::current_path(saved);
}

}  // namespace
