// The standard streams on POSIX: isatty, write(2) and the terminal's echo flag.
#include "platform/terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/posix/write_all.h"

namespace platform {
namespace {

int DescriptorOf(StandardStream stream) {
  switch (stream) {
    case StandardStream::kInput:
      return STDIN_FILENO;
    case StandardStream::kOutput:
      return STDOUT_FILENO;
    case StandardStream::kError:
      break;
  }
  return STDERR_FILENO;
}

}  // namespace

bool IsTerminal(StandardStream stream) { return isatty(DescriptorOf(stream)) == 1; }

int TerminalColumns(StandardStream stream) {
  struct winsize size {};
  if (ioctl(DescriptorOf(stream), TIOCGWINSZ, &size) != 0 || size.ws_col == 0) return 80;
  return size.ws_col;
}

bool WriteStandard(StandardStream stream, std::string_view bytes) {
  return posix::WriteAll(DescriptorOf(stream), bytes);
}

// The write end of a pipe polls as an error once its read end is closed.
bool ReaderHasGone(StandardStream stream) {
  struct pollfd end {};
  end.fd = DescriptorOf(stream);
  return poll(&end, 1, 0) == 1 && (end.revents & POLLERR) != 0;
}

std::optional<std::string> ReadHiddenLine(std::string_view prompt) {
  struct termios shown {};
  if (tcgetattr(STDIN_FILENO, &shown) != 0) return std::nullopt;
  struct termios hidden = shown;
  hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  hidden.c_lflag |= ECHONL;
  // The echo goes off before the prompt shows, so that nothing typed after it is echoed.
  if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden) != 0) return std::nullopt;
  WriteStandard(StandardStream::kError, prompt);
  std::string line;
  bool complete = false;
  char c = 0;
  // One byte at a time, so nothing typed after the line end is taken from the input.
  while (read(STDIN_FILENO, &c, 1) == 1) {
    if (c == '\n') {
      complete = true;
      break;
    }
    line += c;
  }
  tcsetattr(STDIN_FILENO, TCSANOW, &shown);
  if (!complete) {
    // The input ended or a signal came: the user's next output starts on a line of its own.
    WriteStandard(StandardStream::kError, "\n");
    return std::nullopt;
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace platform
