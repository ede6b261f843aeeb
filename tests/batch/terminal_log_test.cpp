// The log on a terminal (a pseudo-terminal) as the log window shows it: UTF-8 kept, the
// probe's Big5 result label as its Chinese text, other 8-bit bytes in their Windows-1252
// reading, CR CR LF as one line end; the result file keeps the bytes as they came.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

// printf's escapes: é in Windows-1252, "ü" in UTF-8, the result label, CR CR LF line ends.
const char* const kPrintedLine =
    "RUN printf \"caf\\351 \\303\\274ber\\r\\r\\n\\246^\\266\\307\\277\\371\\273~: 10061\\r\\r\\nend\\r\\n\"\n";

// What the program shows on a terminal that is its standard output and error, running the
// script `script` with NO_COLOR set when `noColour`; its exit status in `status`. Once the
// terminal shows `stopAt` (unless empty), Ctrl-C is typed.
std::string RunOnTerminal(const std::string& script, const std::string& out, bool noColour, int& status,
                          const std::string& stopAt = "") {
  int terminal = -1;
  const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (pid < 0) return "no pseudo-terminal";
  if (pid == 0) {
    setenv("QV3ND_PASS", "pw", 1);
    if (noColour) {
      setenv("NO_COLOR", "1", 1);
    } else {
      unsetenv("NO_COLOR");
    }
    execl(Qv3ndPath(), Qv3ndPath(), "-batch", "-script", script.c_str(), "-out", out.c_str(), nullptr);
    _exit(127);
  }
  std::string shown;
  char buffer[4096];
  bool stopped = stopAt.empty();
  for (ssize_t got = 0; (got = read(terminal, buffer, sizeof buffer)) > 0;) {
    shown.append(buffer, static_cast<size_t>(got));
    if (!stopped && shown.find(stopAt) != std::string::npos) stopped = write(terminal, "\x03", 1) == 1;
  }
  waitpid(pid, &status, 0);
  close(terminal);
  return shown;
}

TEST(TerminalLog, ShowsTheLogAsTheLogWindowDoesAndTheSummaryInColour) {
  TempDir dir;
  WriteFileBytes(dir / "terminal.conf", std::string("$userid joe\n$domain d.test\n$pass pw\n") + kPrintedLine);
  const std::string out = dir / "terminal.out";
  int status = -1;
  const std::string shown = RunOnTerminal(dir / "terminal.conf", out, false, status);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << shown;
  // The terminal itself turns each line end into CR LF.
  EXPECT_NE(shown.find("\r\ncaf\u00E9 \u00FCber\r\n\u56DE\u50B3\u932F\u8AA4: 10061\r\nend\r\n"), std::string::npos)
      << shown;
  EXPECT_EQ(shown.find("\r\r"), std::string::npos) << shown;
  EXPECT_NE(shown.find("  RUN   \x1b[32mpassed\x1b[0m  "), std::string::npos) << shown;
  EXPECT_NE(ReadFileBytes(out).find("caf\xE9 \xC3\xBC"
                                    "ber\r\r\n\xA6^\xB6\xC7\xBF\xF9\xBB~: 10061\r\r\nend"),
            std::string::npos);

  const std::string plain = RunOnTerminal(dir / "terminal.conf", out, true, status);
  EXPECT_NE(plain.find("  RUN   passed  "), std::string::npos) << plain;
  EXPECT_EQ(plain.find('\x1b'), std::string::npos) << plain;
}

TEST(TerminalLog, BeginsTheSummaryOnALineOfItsOwnAfterALogThatEndsMidLine) {
  TempDir dir;
  WriteFileBytes(dir / "mid-line.conf", "$userid joe\n$domain d.test\n$pass pw\nRUN printf \"no line end\"\n");
  const std::string out = dir / "mid-line.out";
  int status = -1;
  const std::string shown = RunOnTerminal(dir / "mid-line.conf", out, true, status);
  EXPECT_NE(shown.find("\r\nno line end\r\nqv3nd: 1 test: 1 passed"), std::string::npos) << shown;
  // The result file keeps the log's bytes as they came.
  EXPECT_NE(ReadFileBytes(out).find("\r\nno line end\r\n\r\n.\r\n"), std::string::npos);
}

TEST(TerminalLog, BeginsTheSummaryOnALineOfItsOwnAfterCtrlC) {
  TempDir dir;
  WriteFileBytes(dir / "stopped.conf", "$userid joe\n$domain d.test\n$pass pw\nRUN echo waiting\nRUN sleep 30\n");
  int status = -1;
  const std::string shown = RunOnTerminal(dir / "stopped.conf", dir / "stopped.out", true, status, "testingsleep 30");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 130) << shown;
  // The terminal echoes the key as ^C where the cursor is.
  EXPECT_NE(shown.find("\nqv3nd: 2 tests: 1 passed, 0 failed, 1 not run"), std::string::npos) << shown;
}

}  // namespace
