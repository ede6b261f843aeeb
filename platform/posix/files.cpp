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

namespace {

bool WriteAll(int fd, std::span<const std::string_view> pieces) {
  for (const std::string_view piece : pieces) {
    if (!posix::WriteAll(fd, piece)) return false;
  }
  return true;
}

// A device or a pipe (/dev/null, a terminal) cannot be replaced: it takes the bytes itself.
int WriteInPlace(const std::string& path, std::span<const std::string_view> pieces) {
  const int fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return posix::SystemErrorFromErrno(errno);
  const bool written = WriteAll(fd, pieces);
  const int writeErrno = errno;
  if (close(fd) != 0 || !written) return posix::SystemErrorFromErrno(written ? errno : writeErrno);
  return 0;
}

}  // namespace

int ReplaceFileContents(const std::string& path, std::span<const std::string_view> pieces) {
  struct stat status;
  if (stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    if (S_ISDIR(status.st_mode)) return posix::SystemErrorFromErrno(EISDIR);
    return WriteInPlace(path, pieces);
  }
  // Through a link, the file it names is replaced and the link stays.
  char resolved[PATH_MAX];
  const std::string target = realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
  static std::atomic<unsigned> serial{0};
  // A name of this process's own in the target's folder, so the rename cannot cross devices.
  int fd = -1;
  std::string temporary;
  do {
    temporary = ReplacementPrefix(target, getpid()) + std::to_string(serial++);
    fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EEXIST);
  if (fd < 0) return posix::SystemErrorFromErrno(errno);
  const bool written = WriteAll(fd, pieces) && fsync(fd) == 0;
  const int writeErrno = errno;
  if (close(fd) != 0 || !written) {
    const int failure = written ? errno : writeErrno;
    unlink(temporary.c_str());
    return posix::SystemErrorFromErrno(failure);
  }
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    const int failure = errno;
    unlink(temporary.c_str());
    return posix::SystemErrorFromErrno(failure);
  }
  return 0;
}

SmallFileRead ReadSmallFile(const std::string& path, size_t maxBytes, std::string& bytes) {
  bytes.clear();
  // Not blocking, so that a pipe without a writer opens at once and is refused below.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return SmallFileRead::kCannotOpen;
  SmallFileRead result = SmallFileRead::kRead;
  struct stat status;
  if (fstat(fd, &status) != 0) {
    result = SmallFileRead::kCannotOpen;
  } else if (!S_ISREG(status.st_mode)) {
    result = SmallFileRead::kNotRegular;
  } else if (static_cast<uintmax_t>(status.st_size) > maxBytes) {
    result = SmallFileRead::kTooLarge;
  } else {
    // One byte more than allowed tells a file that grew meanwhile.
    std::string read(maxBytes + 1, '\0');
    size_t got = 0;
    while (got < read.size()) {
      const ssize_t n = ::read(fd, read.data() + got, read.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) result = SmallFileRead::kCannotOpen;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    if (result == SmallFileRead::kRead && got > maxBytes) result = SmallFileRead::kTooLarge;
    if (result == SmallFileRead::kRead) bytes.assign(read, 0, got);
  }
  close(fd);
  return result;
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

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{static_cast<uint64_t>(status.st_dev), static_cast<uint64_t>(status.st_ino)};
}

std::string ExecutablePath() {
  char buffer[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (length <= 0) return {};
  return std::string(buffer, static_cast<size_t>(length));
}

}  // namespace platform
