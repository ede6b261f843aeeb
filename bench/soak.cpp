// The soak run: a short script of real commands (the probes against a real postfix, dovecot
// and nginx on 127.0.0.1, and one RUN command) through the run controller, many runs in a
// row and then many side by side. After each round it checks that no child, grandchild or
// zombie, no thread, no open descriptor and no temporary file is left, and that every log is
// complete; it prints those figures and the process's memory at the start and the end.
// Run by hand through bench/soak.sh; exits with 1 when a check failed.
//   soak [RUNS_IN_A_ROW [RUNS_SIDE_BY_SIDE]]
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "runner/run_controller.h"
#include "script/zentrik_app.h"
#include "tests/support/environment.h"
#include "tests/support/mail_servers.h"
#include "tests/support/nginx_server.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"
#include "wire/result_codes.h"

namespace fs = std::filesystem;

namespace {

// Every process the runs start inherits it, with this process's id as its value (another soak
// may run beside), so a leftover is found even as an orphan.
constexpr const char* kMarkName = "QV3_SOAK_CHILD";
constexpr uint32_t kEndMillis = 120000;
constexpr uint32_t kGoneMillis = 10000;
// The probes of the script, each with one result line of code 0 in a complete log.
constexpr int kProbes = 5;
constexpr const char* kRunMarker = "soak RUN line done";

// An observer that keeps the log and tells when the run has ended.
class LogPage : public RunObserver {
 public:
  void CommandStarted(size_t, std::string_view) override {}
  void Output(std::string_view bytes) override {
    std::lock_guard<std::mutex> lock(mutex_);
    log_ += bytes;
  }
  void RunEnded(RunEnd end) override {
    std::lock_guard<std::mutex> lock(mutex_);
    end_ = end;
    ended_ = true;
    changed_.notify_all();
  }

  // The log once the run has ended Finished; empty when it did not end so in time.
  std::string FinishedLog() {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!changed_.wait_for(lock, std::chrono::milliseconds(kEndMillis), [this] { return ended_; })) return "";
    return end_ == RunEnd::kFinished ? log_ : "";
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string log_;
  RunEnd end_ = RunEnd::kInterrupted;
  bool ended_ = false;
};

size_t Count(const std::string& text, const std::string& part) {
  size_t found = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

// Complete: every command's header, every probe's result line, the RUN line's output, and
// the last probe's speed lines at its end.
bool Complete(const std::string& log, size_t commands) {
  return Count(log, "\r\n--****--\r\n") == commands && Count(log, kResultLabel) == static_cast<size_t>(kProbes) &&
         Count(log, std::string(kRunMarker) + "\n") == 2 && log.ends_with("sec.)\r\r\n");
}

// The probes whose result was not 0: the servers' own refusals (dovecot, say, takes at most
// ten connections of one user from one address at a time).
int Refused(const std::string& log) {
  return kProbes - static_cast<int>(Count(log, std::string(kResultLabel) + "0\r\r\n"));
}

std::string ReadText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// What is left of the runs on this machine at one moment.
struct Leftovers {
  int marked = 0;   // processes started by a run (children, grandchildren, orphans)
  int zombies = 0;  // children of this process not yet collected
  int threads = 0;  // threads of this process
  int descriptors = 0;
  int tempFiles = 0;
  long rssKb = 0;
};

Leftovers Look(const fs::path& tempDir) {
  Leftovers now;
  const std::string mark = std::string(kMarkName) + "=" + std::to_string(getpid()) + '\0';
  const std::string self = std::to_string(getpid());
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename();
    if (name.find_first_not_of("0123456789") != std::string::npos || name == self) continue;
    const std::string environ = ReadText(entry.path() / "environ");
    if (environ.find(mark) != std::string::npos) ++now.marked;
    const std::string stat = ReadText(entry.path() / "stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int parent = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 && state == 'Z' && parent == getpid()) {
      ++now.zombies;
    }
  }
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task")) ++now.threads;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++now.descriptors;
  --now.descriptors;  // the one the listing itself holds
  for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(tempDir)) ++now.tempFiles;
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) now.rssKb = std::atol(line.c_str() + 6);
  }
  return now;
}

bool Clean(const Leftovers& now, const Leftovers& base) {
  return now.marked == 0 && now.zombies == 0 && now.threads <= base.threads && now.descriptors <= base.descriptors &&
         now.tempFiles == 0;
}

// Looks until nothing is left, for at most a second: the threads that collect a child end a
// moment after it has been collected.
Leftovers Settle(const fs::path& tempDir, const Leftovers& base) {
  Leftovers now = Look(tempDir);
  for (int i = 0; i < 100 && !Clean(now, base); ++i) {
    usleep(10000);
    now = Look(tempDir);
  }
  return now;
}

struct Tally {
  int runs = 0;
  int incomplete = 0;
  int refused = 0;
  int notGone = 0;
  int dirty = 0;
  Leftovers worst;

  void Add(const Leftovers& now, const Leftovers& base) {
    if (!Clean(now, base)) ++dirty;
    worst.marked = std::max(worst.marked, now.marked);
    worst.zombies = std::max(worst.zombies, now.zombies);
    worst.threads = std::max(worst.threads, now.threads - base.threads);
    worst.descriptors = std::max(worst.descriptors, now.descriptors - base.descriptors);
    worst.tempFiles = std::max(worst.tempFiles, now.tempFiles);
  }
  void Print(const char* what, double seconds) const {
    std::printf(
        "%s: %d runs in %.1f s, %d incomplete logs, %d probe results other than 0, %d not ended in time, "
        "%d rounds with leftovers (at most %d processes, %d zombies, %d threads, %d descriptors, %d temporary "
        "files)\n",
        what, runs, seconds, incomplete, refused, notGone, dirty, worst.marked, worst.zombies, worst.threads,
        worst.descriptors, worst.tempFiles);
  }
};

class Soak {
 public:
  Soak(const MailServers& mail, const NginxServer& web) : app_(Qv3ndPath(), work_.path().string()) {
    const std::string webPort = std::to_string(web.port());
    const std::string script =
        std::string("$userid ") + MailServers::kUser + "\n$domain " + MailServers::kDomain + "\n$pass " +
        MailServers::kPassword + "\n$email \n$server 127.0.0.1\n" + "RUN /bin/sh -c \"echo '" + kRunMarker +
        "'; (sleep 0.01; echo '" + kRunMarker + "') & wait\"\n" + "SMTP -host $server -port " +
        std::to_string(mail.smtpPort()) + "\nPOP3 -host $server -port " + std::to_string(mail.pop3Port()) +
        "\nIMAP -host $server -port " + std::to_string(mail.imapPort()) + "\nHTTP -host $server -port " + webPort +
        "\nTRTR -host $server -port " + webPort + " -size 65536\n";
    std::ofstream(app_.scriptPath, std::ios::binary) << script;
    if (!app_.LoadScript(app_.scriptPath, true) || !app_.ExpandCommands()) {
      std::fprintf(stderr, "the soak script does not load\n");
      std::exit(2);
    }
    fs::create_directories(temp_);
  }

  const fs::path& temp() const { return temp_; }

  // Runs `count` runs side by side, checking each log and that each run's threads and
  // children are gone.
  void Round(int count, Tally& tally) {
    std::vector<std::shared_ptr<LogPage>> pages;
    std::vector<std::shared_ptr<RunJob>> jobs;
    for (int i = 0; i < count; ++i) {
      pages.push_back(std::make_shared<LogPage>());
      jobs.push_back(StartTestRun(app_, pages.back()));
      if (jobs.back() == nullptr) {
        std::fprintf(stderr, "a run did not start\n");
        std::exit(2);
      }
    }
    for (int i = 0; i < count; ++i) {
      ++tally.runs;
      const std::string log = pages[i]->FinishedLog();
      if (!Complete(log, app_.commands.size()) && ++tally.incomplete == 1) {
        std::fprintf(stderr, "an incomplete log (%zu bytes):\n%s\n", log.size(), log.c_str());
      }
      tally.refused += Refused(log);
      if (!StopTestRunAndWait(*jobs[i], kGoneMillis)) ++tally.notGone;
    }
  }

 private:
  TempDir work_;
  fs::path temp_ = work_.path() / "tmp";
  CZentrik_App app_;
};

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // each figure as soon as it is known, also into a file
  const int inARow = argc > 1 ? std::atoi(argv[1]) : 200;
  const int sideBySide = argc > 2 ? std::atoi(argv[2]) : 20;
  MailServers mail;
  NginxServer web;
  if (!mail.started() || !web.started()) {
    std::fprintf(stderr, "the servers did not start:\n%s\n%s\n", mail.Failure().c_str(), web.errorLog().c_str());
    return 2;
  }
  fs::create_directories(web.root() + "/qv3nd");
  std::ofstream(web.root() + "/qv3nd/download", std::ios::binary) << std::string(65536, 'd');
  std::ofstream(web.root() + "/index.html", std::ios::binary) << "<html>soak</html>\n";

  Soak soak(mail, web);
  // From here on, what the runs start carries the mark and writes its temporary files apart.
  ScopedEnvironment mark(kMarkName, std::to_string(getpid()));
  ScopedEnvironment tmp("TMPDIR", soak.temp().string());
  Tally warmUp;
  soak.Round(1, warmUp);  // the first run loads what stays loaded (the system's libraries)
  const Leftovers base = Settle(soak.temp(), Look(soak.temp()));
  std::printf("start: %ld KB resident, %d threads, %d descriptors\n", base.rssKb, base.threads, base.descriptors);

  Tally row;
  const auto rowStart = std::chrono::steady_clock::now();
  for (int i = 0; i < inARow; ++i) {
    soak.Round(1, row);
    row.Add(Settle(soak.temp(), base), base);
  }
  row.Print("in a row", std::chrono::duration<double>(std::chrono::steady_clock::now() - rowStart).count());
  const long rowEndKb = Look(soak.temp()).rssKb;

  Tally side;
  const auto sideStart = std::chrono::steady_clock::now();
  soak.Round(sideBySide, side);
  side.Add(Settle(soak.temp(), base), base);
  side.Print("side by side", std::chrono::duration<double>(std::chrono::steady_clock::now() - sideStart).count());

  const Leftovers end = Look(soak.temp());
  std::printf("end: %ld KB resident (%ld KB after the runs in a row), %d threads, %d descriptors\n", end.rssKb,
              rowEndKb, end.threads, end.descriptors);
  // Side by side, the servers may refuse a login beyond their own limits; one after the
  // other, nothing may fail.
  const bool failed = warmUp.incomplete + row.incomplete + side.incomplete + warmUp.refused + row.refused +
                          warmUp.notGone + row.notGone + side.notGone + row.dirty + side.dirty >
                      0;
  std::printf("%s\n", failed ? "SOAK FAILED" : "soak passed");
  return failed ? 1 : 0;
}
