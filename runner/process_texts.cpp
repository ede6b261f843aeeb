// The process-wide texts, each behind a lock: the window's thread writes them while a run
// or an upload thread may read them.
#include "runner/process_texts.h"

#include <mutex>
#include <utility>

namespace {

class SharedText {
 public:
  std::string Get() {
    const std::lock_guard lock(guard_);
    return text_;
  }
  void Set(std::string text) {
    const std::lock_guard lock(guard_);
    text_ = std::move(text);
  }

 private:
  std::mutex guard_;
  std::string text_;
};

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

}  // namespace

std::string OutputPath() { return outputPath.Get(); }
void SetOutputPath(std::string path) { outputPath.Set(std::move(path)); }

std::string ChosenScriptPath() { return chosenScriptPath.Get(); }
void SetChosenScriptPath(std::string pathOrAddress) { chosenScriptPath.Set(std::move(pathOrAddress)); }
void DropChosenScriptPath() { chosenScriptPath.Drop(); }

std::string CapturedLog() { return capturedLog.Get(); }
void SetCapturedLog(std::string log) { capturedLog.Set(std::move(log)); }
