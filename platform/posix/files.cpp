// Files, the working directory and the executable's own path on POSIX.
#include "platform/files.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "platform/error_codes.h"
#include "platform/posix/errno_mapping.h"
#include "platform/posix/write_all.h"

namespace platform {

int ReplaceFileContents(const std::string& path, std::string_view contents) {
  static std::atomic<unsigned> serial{0};
  // A name of this process's own in the target's folder, so the rename cannot cross devices.
  int fd = -1;
  std::string temporary;
  do {
    temporary = path + ".part" + std::to_string(getpid()) + "-" + std::to_string(serial++);
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EEXIST);
  if (fd < 0) return posix::SystemErrorFromErrno(errno);
  const bool written = posix::WriteAll(fd, contents) && fsync(fd) == 0;
  const int writeErrno = errno;
  if (close(fd) != 0 || !written) {
    const int failure = written ? errno : writeErrno;
    unlink(temporary.c_str());
    return posix::SystemErrorFromErrno(failure);
  }
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    const int failure = errno;
    unlink(temporary.c_str());
    return posix::SystemErrorFromErrno(failure);
  }
  return 0;
}

std::string CurrentDirectory() {
  char buffer[PATH_MAX];
  if (getcwd(buffer, sizeof buffer) == nullptr) return {};
  return buffer;
}

bool PathExists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  return std::string(buffer, static_cast<size_t>(length));
}

}  // namespace platform
