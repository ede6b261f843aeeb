// How fast a run's output reaches the log: one command printing BYTES bytes, in MB/s, and the
// time each command of a run of short commands costs beyond its child's own run. Run by
// hand through bench/run_log.sh; the figures go to standard output.
//   run_log_bench [MEGABYTES [COMMANDS [ROUNDS]]]
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "runner/run_controller.h"
#include "script/zentrik_app.h"

namespace {

using Clock = std::chrono::steady_clock;

// An observer that counts the log's bytes after the first command's header and notes when
// that command started.
class TimingPage : public RunObserver {
 public:
  void CommandStarted(size_t index, std::string_view) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (index != 0) return;
    firstCommand_ = Clock::now();
    headerNext_ = true;
  }
  void Output(std::string_view bytes) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (headerNext_) {
      headerNext_ = false;
      commandsStarted_ = true;
    } else if (commandsStarted_) {
      bytes_ += bytes.size();
    }
  }
  void RunEnded(RunEnd end) override {
    std::lock_guard<std::mutex> lock(mutex_);
    end_ = Clock::now();
    finished_ = end == RunEnd::kFinished;
    ended_ = true;
    changed_.notify_all();
  }

  // Seconds from the first command's header to the run's end, once the run has ended.
  double CommandSeconds() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return ended_; });
    return std::chrono::duration<double>(end_ - firstCommand_).count();
  }
  size_t bytes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_;
  }
  bool finished() {
    std::lock_guard<std::mutex> lock(mutex_);
    return finished_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  bool headerNext_ = false;
  bool commandsStarted_ = false;
  bool ended_ = false;
  bool finished_ = false;
  Clock::time_point firstCommand_;
  Clock::time_point end_;
  size_t bytes_ = 0;
};

struct Timed {
  double seconds;
  size_t bytes;
};

Timed Run(const std::vector<std::string>& commands) {
  CZentrik_App app("/nonexistent/qv3nd", "/tmp");
  app.commands.assign(commands.begin(), commands.end());
  const auto page = std::make_shared<TimingPage>();
  const std::shared_ptr<RunJob> job = StartTestRun(app, page);
  if (job == nullptr) {
    std::fprintf(stderr, "the run did not start\n");
    std::exit(1);
  }
  const double seconds = page->CommandSeconds();
  StopTestRunAndWait(*job, 10000);
  if (!page->finished()) {
    std::fprintf(stderr, "the run did not finish\n");
    std::exit(1);
  }
  return {seconds, page->bytes()};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const long megabytes = argc > 1 ? std::atol(argv[1]) : 10;
  const int commands = argc > 2 ? std::atoi(argv[2]) : 20;
  const int rounds = argc > 3 ? std::atoi(argv[3]) : 5;
  const size_t bytes = static_cast<size_t>(megabytes) * 1024 * 1024;
  const std::string big = "head -c " + std::to_string(bytes) + " /dev/zero";

  std::vector<double> rates;
  std::vector<double> perCommand;
  for (int round = 0; round < rounds; ++round) {
    const Timed one = Run({big});
    if (one.bytes != bytes) {
      std::fprintf(stderr, "the log holds %zu bytes, not %zu\n", one.bytes, bytes);
      return 1;
    }
    rates.push_back(static_cast<double>(bytes) / (1024.0 * 1024.0) / one.seconds);
    const Timed many = Run(std::vector<std::string>(static_cast<size_t>(commands), "true"));
    perCommand.push_back(many.seconds / commands * 1000.0);
  }
  std::printf("%ld MB of output through a run: %.1f MB/s (median of %d; %.2f s)\n", megabytes, Median(rates), rounds,
              static_cast<double>(megabytes) / Median(rates));
  std::printf("a run of %d commands \"true\": %.2f ms per command (median of %d)\n", commands, Median(perCommand),
              rounds);
  return 0;
}
