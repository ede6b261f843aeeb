// Pipes and child processes on Windows: anonymous pipes whose ends no child inherits except
// as its standard handles (an explicit handle list), children started with CreateProcess on
// a hidden console of their own, each in a job object of its own that ending it ends whole.
#include "platform/process.h"

#include <windows.h>

#include <mutex>

#include "platform/error_codes.h"

namespace platform {
namespace {

bool Fail(int code) {
  SetLastError(code);
  return false;
}

bool FailWithSystemError() { return Fail(static_cast<int>(GetLastError())); }

HANDLE HandleOf(NativeHandle handle) { return reinterpret_cast<HANDLE>(handle); }

// An inheritable copy of `source` for one child, closed when this goes.
class InheritableCopy {
 public:
  explicit InheritableCopy(HANDLE source) {
    if (!DuplicateHandle(GetCurrentProcess(), source, GetCurrentProcess(), &copy_, 0, TRUE, DUPLICATE_SAME_ACCESS)) {
      copy_ = nullptr;
    }
  }
  ~InheritableCopy() {
    if (copy_ != nullptr) CloseHandle(copy_);
  }
  InheritableCopy(const InheritableCopy&) = delete;
  InheritableCopy& operator=(const InheritableCopy&) = delete;

  HANDLE get() const { return copy_; }

 private:
  HANDLE copy_ = nullptr;
};

// The attribute list that limits what a child inherits to `handles`.
class InheritedHandles {
 public:
  explicit InheritedHandles(HANDLE (&handles)[3]) {
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_.resize(size);
    list_ = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
    ready_ = InitializeProcThreadAttributeList(list_, 1, 0, &size) &&
             UpdateProcThreadAttribute(list_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, handles, sizeof handles, nullptr,
                                       nullptr);
  }
  ~InheritedHandles() {
    if (ready_) DeleteProcThreadAttributeList(list_);
  }
  InheritedHandles(const InheritedHandles&) = delete;
  InheritedHandles& operator=(const InheritedHandles&) = delete;

  LPPROC_THREAD_ATTRIBUTE_LIST get() const { return ready_ ? list_ : nullptr; }

 private:
  std::vector<char> storage_;
  LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
  bool ready_ = false;
};

// The number of processes still running in `job`; 0 when it cannot be told.
DWORD ActiveProcesses(HANDLE job) {
  JOBOBJECT_BASIC_ACCOUNTING_INFORMATION info{};
  if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &info, sizeof info, nullptr)) return 0;
  return info.ActiveProcesses;
}

}  // namespace

PipeEnd::~PipeEnd() {
  if (IsOpen()) Close();
}

bool PipeEnd::Close() {
  if (!IsOpen()) return Fail(kErrorInvalidHandle);
  const HANDLE handle = HandleOf(handle_);
  handle_ = kNoHandle;
  if (!CloseHandle(handle)) return FailWithSystemError();
  return true;
}

bool CreatePipe(PipeEnd& readEnd, PipeEnd& writeEnd) {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  if (!::CreatePipe(&read, &write, nullptr, 0)) return FailWithSystemError();
  readEnd.handle_ = reinterpret_cast<NativeHandle>(read);
  writeEnd.handle_ = reinterpret_cast<NativeHandle>(write);
  return true;
}

bool DuplicatePipeEnd(const PipeEnd& source, PipeEnd& copy) {
  if (!source.IsOpen()) return Fail(kErrorInvalidHandle);
  HANDLE duplicate = nullptr;
  if (!DuplicateHandle(GetCurrentProcess(), HandleOf(source.handle_), GetCurrentProcess(), &duplicate, 0, FALSE,
                       DUPLICATE_SAME_ACCESS)) {
    return FailWithSystemError();
  }
  copy.handle_ = reinterpret_cast<NativeHandle>(duplicate);
  return true;
}

int ReadPipe(const PipeEnd& end, char* buffer, int size) {
  if (!end.IsOpen()) return Fail(kErrorInvalidHandle);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(HandleOf(end.handle_), buffer, static_cast<DWORD>(size), &got, nullptr)) return FailWithSystemError();
    // A writer's write of nothing arrives as a read of nothing: not yet the end.
    if (got > 0) return static_cast<int>(got);
  }
}

// The child and its job, shared by its owners; `mutex` orders the start before every end.
struct ChildProcess::Tracking {
  std::mutex mutex;
  HANDLE process = nullptr;
  HANDLE job = nullptr;
  DWORD pid = 0;
  bool terminateRequested = false;  // before the start, or after it: the exit code is not its own
  bool groupReleased = false;

  ~Tracking() {
    if (process != nullptr) CloseHandle(process);
    if (job != nullptr) CloseHandle(job);
  }
};

ChildProcess::ChildProcess() : tracking_(std::make_shared<Tracking>()) {}

ChildProcess::~ChildProcess() { ReleaseGroup(); }

bool ChildProcess::Start(const char* commandLine, const PipeEnd& input, const PipeEnd& output, const PipeEnd& error) {
  Tracking& t = *tracking_;
  std::lock_guard<std::mutex> lock(t.mutex);
  if (t.terminateRequested) return Fail(kErrorOperationAborted);
  if (t.pid != 0) return Fail(kErrorInvalidParameter);  // one child per object
  const std::string program = FindProgram(SplitCommandLine(commandLine)[0]);
  if (program.empty()) return Fail(kErrorFileNotFound);

  const InheritableCopy in(HandleOf(input.handle_));
  const InheritableCopy out(HandleOf(output.handle_));
  const InheritableCopy err(HandleOf(error.handle_));
  if (in.get() == nullptr || out.get() == nullptr || err.get() == nullptr) return FailWithSystemError();
  HANDLE standard[3] = {in.get(), out.get(), err.get()};
  const InheritedHandles inherited(standard);
  if (inherited.get() == nullptr) return FailWithSystemError();
  HANDLE job = CreateJobObjectA(nullptr, nullptr);
  if (job == nullptr) return FailWithSystemError();

  STARTUPINFOEXA startup{};
  startup.StartupInfo.cb = sizeof startup;
  startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES | STARTF_USESHOWWINDOW;
  startup.StartupInfo.wShowWindow = SW_HIDE;
  startup.StartupInfo.hStdInput = in.get();
  startup.StartupInfo.hStdOutput = out.get();
  startup.StartupInfo.hStdError = err.get();
  startup.lpAttributeList = inherited.get();
  std::string line = commandLine;
  PROCESS_INFORMATION started{};
  // Suspended until it is in its job, so that nothing it starts escapes the job.
  const DWORD flags = CREATE_NO_WINDOW | CREATE_SUSPENDED | EXTENDED_STARTUPINFO_PRESENT;
  if (!CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, TRUE, flags, nullptr, nullptr,
                      &startup.StartupInfo, &started)) {
    const int failure = static_cast<int>(GetLastError());
    CloseHandle(job);
    return Fail(failure);
  }
  if (!AssignProcessToJobObject(job, started.hProcess)) {
    const int failure = static_cast<int>(GetLastError());
    TerminateProcess(started.hProcess, 1);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    CloseHandle(job);
    return Fail(failure);
  }
  ResumeThread(started.hThread);
  CloseHandle(started.hThread);
  t.process = started.hProcess;
  t.job = job;
  t.pid = started.dwProcessId;
  return true;
}

void ChildProcess::Terminate(int exitCode) {
  Tracking& t = *tracking_;
  std::lock_guard<std::mutex> lock(t.mutex);
  // A child that has ended by itself keeps its own exit code.
  if (t.process == nullptr || WaitForSingleObject(t.process, 0) != WAIT_OBJECT_0) t.terminateRequested = true;
  if (t.job != nullptr) TerminateJobObject(t.job, static_cast<UINT>(exitCode));
}

void ChildProcess::ReleaseGroup() {
  std::lock_guard<std::mutex> lock(tracking_->mutex);
  tracking_->groupReleased = true;
}

bool ChildProcess::WaitForExit(uint32_t millis) {
  HANDLE process = nullptr;
  {
    std::lock_guard<std::mutex> lock(tracking_->mutex);
    process = tracking_->process;
  }
  if (process == nullptr) return false;
  return WaitForSingleObject(process, millis) == WAIT_OBJECT_0;
}

bool ChildProcess::WaitUntilGone(uint32_t millis) {
  Tracking& t = *tracking_;
  const ULONGLONG deadline = GetTickCount64() + millis;
  {
    std::lock_guard<std::mutex> lock(t.mutex);
    if (t.process == nullptr) return true;
  }
  if (!WaitForExit(millis)) return false;
  // The job counts a process out a little after it has ended.
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(t.mutex);
      if (t.groupReleased && ActiveProcesses(t.job) == 0) return true;
    }
    if (GetTickCount64() >= deadline) return false;
    Sleep(2);
  }
}

std::optional<int> ChildProcess::ExitStatus() const {
  Tracking& t = *tracking_;
  std::lock_guard<std::mutex> lock(t.mutex);
  DWORD code = 0;
  if (t.process == nullptr || t.terminateRequested || WaitForSingleObject(t.process, 0) != WAIT_OBJECT_0 ||
      !GetExitCodeProcess(t.process, &code)) {
    return std::nullopt;
  }
  return static_cast<int>(code);
}

int ChildProcess::id() const {
  std::lock_guard<std::mutex> lock(tracking_->mutex);
  return static_cast<int>(tracking_->pid);
}

}  // namespace platform
