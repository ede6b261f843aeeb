// The process-wide texts, each behind a lock: the window's thread writes them while a run
// or an upload thread may read them.
#include "runner/process_texts.h"

#include <mutex>
#include <utility>

namespace {

template <typename Value>
class Shared {
 public:
  Value Get() {
    const std::lock_guard lock(guard_);
    return value_;
  }
  void Set(Value value) {
    const std::lock_guard lock(guard_);
    value_ = std::move(value);
  }

 private:
  std::mutex guard_;
  Value value_;
};

using SharedText = Shared<std::string>;

// The script path chosen last, and the one it replaced.
class ChosenPath {
 public:
  std::string Get() {
    const std::lock_guard lock(guard_);
    return current_;
  }
  void Set(std::string path) {
    const std::lock_guard lock(guard_);
    if (path == current_) return;
    previous_ = std::exchange(current_, std::move(path));
  }
  void Drop() {
    const std::lock_guard lock(guard_);
    if (!previous_.empty()) current_ = previous_;
  }

 private:
  std::mutex guard_;
  std::string current_;
  std::string previous_;
};

SharedText outputPath;
ChosenPath chosenScriptPath;
SharedText capturedLog;
Shared<std::vector<Verdict>> capturedVerdicts;

}  // namespace

std::string OutputPath() { return outputPath.Get(); }
void SetOutputPath(std::string path) { outputPath.Set(std::move(path)); }

std::string ChosenScriptPath() { return chosenScriptPath.Get(); }
void SetChosenScriptPath(std::string pathOrAddress) { chosenScriptPath.Set(std::move(pathOrAddress)); }
void DropChosenScriptPath() { chosenScriptPath.Drop(); }

std::string CapturedLog() { return capturedLog.Get(); }
void SetCapturedLog(std::string log) { capturedLog.Set(std::move(log)); }

std::vector<Verdict> CapturedVerdicts() { return capturedVerdicts.Get(); }
void SetCapturedVerdicts(std::vector<Verdict> verdicts) { capturedVerdicts.Set(std::move(verdicts)); }
