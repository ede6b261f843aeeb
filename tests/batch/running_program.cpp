/*
 * Spawns the program with standard output and standard error on separate pipes and reads each in a
 * thread of its own, so that a full pipe does not block the program unless an OutputStop ends the
 * reading early. The threads append to output_ and errors_ under mutex_, which the accessors also
 * take, so a test can look at the text while the program runs. Wait and the destructor reap the
 * process first and join the readers afterwards. The functions at the end search /proc for a
 * process by its command line.
 */
#include "tests/batch/running_program.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/clock.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace {

// Splits at the first '=', so "A=b=c" is the variable A with the value "b=c". Going through a map
// leaves one entry per name, with a change replacing the inherited value.
std::vector<std::string> ChangedEnvironment(const RunningProgram::Environment& changes) {
  std::map<std::string, std::string> variables;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const size_t equals = text.find('=');
    if (equals != std::string::npos) variables[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : changes) {
    if (value) {
      variables[name] = *value;
    } else {
      variables.erase(name);
    }
  }
  std::vector<std::string> entries;
  for (const auto& [name, value] : variables) entries.push_back(name + "=" + value);
  return entries;
}

// The pointers refer to the strings' own storage, so `texts` must stay alive and unchanged while
// they are used. The null at the end is what posix_spawn needs to find the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

RunningProgram::RunningProgram(const std::vector<std::string>& words, const std::string& folder,
                               const Environment& environment, std::optional<OutputStop> outputStop,
                               const char* outputFile) {
  int output[2];
  int errors[2];
  // Close-on-exec keeps the original pipe ends out of the program; the copies made on 1 and 2 stay
  // open. A failure here leaves pid_ at -1 and no thread to join.
  if (pipe2(output, O_CLOEXEC) != 0) return;
  if (pipe2(errors, O_CLOEXEC) != 0) {
    close(output[0]);
    close(output[1]);
    return;
  }
  std::vector<std::string> argv{Qv3ndPath()};
  argv.insert(argv.end(), words.begin(), words.end());
  std::vector<std::string> envp = ChangedEnvironment(environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (outputFile != nullptr) {
    // The file is not created, so it must exist. It is opened before the change of folder, so a
    // relative name is taken from the test's folder. The output pipe then reaches its end at once
    // and output_ stays empty.
    posix_spawn_file_actions_addopen(&actions, 1, outputFile, O_WRONLY, 0);
  } else {
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  }
  posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, Pointers(argv).data(), Pointers(envp).data()) == 0) {
    pid_ = pid;
  }
  posix_spawn_file_actions_destroy(&actions);
  // The readers see the end of a pipe only when no write end is open, so this process must give up
  // its own before they are joined.
  close(output[1]);
  close(errors[1]);
  outputReader_ = std::thread(&RunningProgram::Collect, this, output[0], std::ref(output_), outputStop);
  errorReader_ = std::thread(&RunningProgram::Collect, this, errors[0], std::ref(errors_), std::nullopt);
}

RunningProgram::~RunningProgram() {
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  EndReading();
}

void RunningProgram::Collect(int fd, std::string& into, std::optional<OutputStop> stop) {
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) {
    std::lock_guard<std::mutex> lock(mutex_);
    into.append(buffer, static_cast<size_t>(got));
    // The whole text is searched, as `after` may arrive split over two reads. Whatever came in the
    // same read behind it is kept too.
    if (stop && into.find(stop->after) != std::string::npos) {
      if (!stop->close) {
        heldOutput_ = fd;
        return;
      }
      break;
    }
  }
  close(fd);
}

void RunningProgram::EndReading() {
  if (outputReader_.joinable()) outputReader_.join();
  if (errorReader_.joinable()) errorReader_.join();
  // Read without the lock, which is enough because the thread that sets it has been joined.
  if (heldOutput_ >= 0) close(heldOutput_);
  heldOutput_ = -1;
}

bool RunningProgram::WaitForOutput(const std::string& text, uint32_t millis) const {
  for (uint32_t waited = 0; waited < millis; waited += 10) {
    if (output().find(text) != std::string::npos) return true;
    platform::SleepMillis(10);
  }
  return false;
}

void RunningProgram::Signal(int signal) const {
  if (pid_ > 0) kill(pid_, signal);
}

int RunningProgram::Wait(uint32_t millis) {
  if (pid_ <= 0) return -1;
  int status = 0;
  // With WNOHANG, waitpid gives 0 as long as the program runs. Only the sleeps count towards
  // `millis`.
  for (uint32_t waited = 0; waitpid(pid_, &status, WNOHANG) == 0; waited += 10) {
    if (waited >= millis) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
      pid_ = -1;
      EndReading();
      return -1;
    }
    platform::SleepMillis(10);
  }
  // Once reaped, the id may be given to another process; -1 keeps Signal and the destructor from
  // killing that one.
  pid_ = -1;
  // The program alone holds the other ends of the pipes: its children get pipes of their own.
  EndReading();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string RunningProgram::output() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return output_;
}

std::string RunningProgram::errors() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return errors_;
}

int ProcessWithWords(const std::vector<std::string>& words) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    // The words of the command line, each ended by a NUL.
    const std::string commandLine = ReadFileBytes(entry.path() / "cmdline");
    std::vector<std::string> found;
    for (size_t at = 0, end = 0; (end = commandLine.find('\0', at)) != std::string::npos; at = end + 1) {
      found.push_back(commandLine.substr(at, end - at));
    }
    // Whole words must match in a row: "sleep", "30" is found in "sh sleep 30" but not in "sleep
    // 300".
    if (std::search(found.begin(), found.end(), words.begin(), words.end()) != found.end()) return std::stoi(name);
  }
  return 0;
}

bool ProcessWithWordsRuns(const std::vector<std::string>& words) { return ProcessWithWords(words) != 0; }

bool WaitForProcessWithWords(const std::vector<std::string>& words, uint32_t millis) {
  for (uint32_t waited = 0; waited < millis; waited += 10) {
    if (ProcessWithWordsRuns(words)) return true;
    platform::SleepMillis(10);
  }
  return false;
}
