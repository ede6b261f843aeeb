// Pipes and child processes on POSIX: pipes whose ends are closed on exec, children started
// with posix_spawn in a new session, and one thread per child that reaps it.
#include "platform/process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/error_codes.h"
#include "platform/posix/errno_mapping.h"

namespace platform {
namespace {

// Standard handles 0 to 2 are rewired in a child, so pipe ends keep clear of them.
constexpr int kFirstFreeDescriptor = 3;

bool Fail(int code) {
  SetLastError(code);
  return false;
}

// A descriptor moved above the standard handles when it landed on one of them (the calling
// process may have closed its own), close-on-exec either way.
int AboveStandardHandles(int fd) {
  if (fd >= kFirstFreeDescriptor) return fd;
  const int moved = fcntl(fd, F_DUPFD_CLOEXEC, kFirstFreeDescriptor);
  const int failure = errno;
  close(fd);
  errno = failure;
  return moved;
}

// Why a program could not be started, as the Windows process start reports it.
int StartError(int errnoValue) {
  switch (errnoValue) {
    case ENOENT:
      return kErrorFileNotFound;
    case ENOEXEC:
      return kErrorBadExeFormat;
    case E2BIG:
      return kErrorFilenameTooLong;
    case EAGAIN:
      return kErrorNotEnoughMemory;
    default:
      return posix::SystemErrorFromErrno(errnoValue);
  }
}

// Starts `program` with `words` as its arguments and `standard` as its descriptors 0 to 2,
// in a new session without a terminal, with no signal blocked or ignored and no other
// descriptor open. 0, or the errno value of the failure.
int Spawn(const std::string& program, std::vector<std::string>& words, const int (&standard)[3], pid_t& pid) {
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  for (int fd = 0; fd < 3; ++fd) posix_spawn_file_actions_adddup2(&actions, standard[fd], fd);
  posix_spawn_file_actions_addclosefrom_np(&actions, kFirstFreeDescriptor);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  const int failure = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  return failure;
}

}  // namespace

PipeEnd::~PipeEnd() {
  if (IsOpen()) Close();
}

bool PipeEnd::Close() {
  if (!IsOpen()) return Fail(kErrorInvalidHandle);
  const int fd = static_cast<int>(handle_);
  handle_ = kNoHandle;
  // The descriptor is released even when close reports an error; EINTR must not be retried.
  if (close(fd) != 0 && errno != EINTR) return Fail(posix::SystemErrorFromErrno(errno));
  return true;
}

bool CreatePipe(PipeEnd& readEnd, PipeEnd& writeEnd) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return Fail(posix::SystemErrorFromErrno(errno));
  readEnd.handle_ = AboveStandardHandles(fds[0]);
  writeEnd.handle_ = AboveStandardHandles(fds[1]);
  if (readEnd.IsOpen() && writeEnd.IsOpen()) return true;
  const int failure = posix::SystemErrorFromErrno(errno);
  if (readEnd.IsOpen()) readEnd.Close();
  if (writeEnd.IsOpen()) writeEnd.Close();
  return Fail(failure);
}

bool DuplicatePipeEnd(const PipeEnd& source, PipeEnd& copy) {
  if (!source.IsOpen()) return Fail(kErrorInvalidHandle);
  const int fd = fcntl(source.handle_, F_DUPFD_CLOEXEC, kFirstFreeDescriptor);
  if (fd < 0) return Fail(posix::SystemErrorFromErrno(errno));
  copy.handle_ = fd;
  return true;
}

int ReadPipe(const PipeEnd& end, char* buffer, int size) {
  if (!end.IsOpen()) return Fail(kErrorInvalidHandle);
  for (;;) {
    const ssize_t got = read(end.handle_, buffer, static_cast<size_t>(size));
    if (got > 0) return static_cast<int>(got);
    if (got == 0) return Fail(kErrorBrokenPipe);
    if (errno != EINTR) return Fail(posix::SystemErrorFromErrno(errno));
  }
}

// The child's state, shared by its owners and by the thread that reaps it. The child moves
// from not started to running, exited (kept as a zombie while its group may still be
// signalled) and reaped; `mutex` orders every signal before the reaping.
struct ChildProcess::Tracking {
  std::mutex mutex;
  std::condition_variable changed;
  pid_t pid = 0;
  bool terminateRequested = false;
  bool exited = false;
  std::optional<int> exitStatus;  // set at the exit when the child ended by itself
  bool groupReleased = false;
  bool reaped = false;

  // The reaping thread: waits for the exit without reaping, then for the group's release.
  static void Reap(std::shared_ptr<Tracking> self) {
    siginfo_t info{};
    int waited = 0;
    while ((waited = waitid(P_PID, static_cast<id_t>(self->pid), &info, WEXITED | WNOWAIT)) != 0 && errno == EINTR) {
    }
    std::unique_lock<std::mutex> lock(self->mutex);
    self->exited = true;
    if (waited == 0 && info.si_code == CLD_EXITED) self->exitStatus = info.si_status;
    self->changed.notify_all();
    if (waited != 0) {
      // Reaped already by the system (children ignored): nothing may signal it now.
      self->reaped = true;
      self->changed.notify_all();
      return;
    }
    self->changed.wait(lock, [&] { return self->groupReleased; });
    while (waitpid(self->pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    self->reaped = true;
    self->changed.notify_all();
  }
};

ChildProcess::ChildProcess() : tracking_(std::make_shared<Tracking>()) {}

ChildProcess::~ChildProcess() { ReleaseGroup(); }

bool ChildProcess::Start(const char* commandLine, const PipeEnd& input, const PipeEnd& output, const PipeEnd& error) {
  Tracking& t = *tracking_;
  std::lock_guard<std::mutex> lock(t.mutex);
  if (t.terminateRequested) return Fail(kErrorOperationAborted);
  if (t.pid != 0) return Fail(kErrorInvalidParameter);  // one child per object
  std::vector<std::string> words = SplitCommandLine(commandLine);
  const std::string program = FindProgram(words[0]);
  if (program.empty()) return Fail(kErrorFileNotFound);
  const int failure = Spawn(
      program, words,
      {static_cast<int>(input.handle_), static_cast<int>(output.handle_), static_cast<int>(error.handle_)}, t.pid);
  if (failure != 0) {
    t.pid = 0;
    return Fail(StartError(failure));
  }
  try {
    std::thread(Tracking::Reap, tracking_).detach();
  } catch (const std::system_error&) {
    // Without a reaper the child cannot be looked after: end it and reap it here.
    kill(-t.pid, SIGKILL);
    while (waitpid(t.pid, nullptr, 0) < 0 && errno == EINTR) {
    }
    t.exited = t.reaped = true;
    return Fail(kErrorNotEnoughMemory);
  }
  return true;
}

void ChildProcess::Terminate(int /*exitCode*/) {
  Tracking& t = *tracking_;
  std::lock_guard<std::mutex> lock(t.mutex);
  if (t.pid == 0) {
    t.terminateRequested = true;
  } else {
    // Once the child has been reaped, what is left of its group (a background process that
    // let go of the output) still holds the group's number, so the signal reaches it alone.
    kill(-t.pid, SIGKILL);
  }
}

void ChildProcess::ReleaseGroup() {
  Tracking& t = *tracking_;
  std::lock_guard<std::mutex> lock(t.mutex);
  t.groupReleased = true;
  t.changed.notify_all();
}

bool ChildProcess::WaitForExit(uint32_t millis) {
  Tracking& t = *tracking_;
  std::unique_lock<std::mutex> lock(t.mutex);
  if (t.pid == 0) return false;
  return t.changed.wait_for(lock, std::chrono::milliseconds(millis), [&] { return t.exited; });
}

bool ChildProcess::WaitUntilGone(uint32_t millis) {
  Tracking& t = *tracking_;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
  std::unique_lock<std::mutex> lock(t.mutex);
  if (t.pid == 0) return true;
  if (!t.changed.wait_until(lock, deadline, [&] { return t.reaped; })) return false;
  // The rest of the group was ended with the child; their parent, once they are orphans,
  // collects them. The group's id stays reserved for as long as one of them is left.
  const pid_t group = t.pid;
  lock.unlock();
  while (kill(-group, 0) == 0 || errno != ESRCH) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::optional<int> ChildProcess::ExitStatus() const {
  std::lock_guard<std::mutex> lock(tracking_->mutex);
  return tracking_->exitStatus;
}

int ChildProcess::id() const {
  std::lock_guard<std::mutex> lock(tracking_->mutex);
  return tracking_->pid;
}

}  // namespace platform
