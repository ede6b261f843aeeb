// The password prompt of the batch mode on a real terminal (a pseudo-terminal): the prompt,
// no echo of what is typed, the terminal's echo back afterwards, and the typed password used.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(PasswordPrompt, ReadsThePasswordWithoutEchoOnTheTerminal) {
  TempDir dir;
  // Without the typed password the preparation would refuse the run (kTextPasswordMissing).
  WriteFileBytes(dir / "prompt.conf", "$userid joe\n$domain d.test\nRUN echo prompt-run-marker\n");
  const std::string script = dir / "prompt.conf";
  const std::string out = dir / "prompt.out";
  int terminal = -1;
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    unsetenv("QV3ND_PASS");
    execl(Qv3ndPath(), Qv3ndPath(), "-batch", "-script", script.c_str(), "-out", out.c_str(), nullptr);
    _exit(127);
  }
  std::string shown;
  char buffer[4096];
  bool typed = false;
  for (ssize_t got = 0; (got = read(terminal, buffer, sizeof buffer)) > 0;) {
    shown.append(buffer, static_cast<size_t>(got));
    if (!typed && shown.find("Password: ") != std::string::npos) {
      // Typed once the echo is off, or after a second regardless.
      struct termios now {};
      for (int tries = 0; tries < 1000 && tcgetattr(terminal, &now) == 0 && (now.c_lflag & ECHO) != 0; ++tries) {
        usleep(1000);
      }
      ASSERT_EQ(write(terminal, "typed-secret\n", 13), 13);
      typed = true;
    }
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  close(terminal);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
  EXPECT_TRUE(shown.starts_with("Password: \r\n")) << shown;
  EXPECT_EQ(shown.find("typed-secret"), std::string::npos) << shown;
  EXPECT_NE(shown.find("prompt-run-marker"), std::string::npos) << shown;
  EXPECT_NE(ReadFileBytes(out).find("prompt-run-marker"), std::string::npos);
}

}  // namespace
