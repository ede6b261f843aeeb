#include "batch/batch_run_observer.h"

#include "platform/terminal.h"

using platform::StandardStream;

BatchRunObserver::BatchRunObserver(std::optional<ProgressLine> progress, bool logToOutput)
    : progress_(std::move(progress)), logToOutput_(logToOutput) {
  // A person reads a terminal: the log as the log window shows it. A pipe or a file gets
  // the bytes as they came.
  if (logToOutput_ && platform::IsTerminal(StandardStream::kOutput)) terminal_.emplace();
}

void BatchRunObserver::CommandStarted(size_t index, std::string_view shownCommand) {
  if (!progress_) return;
  progress_->Start(index, shownCommand);
  platform::WriteStandard(StandardStream::kError, progress_->Shown());
}

// The writes happen outside the lock: a reader that stops reading blocks the run's thread,
// never the batch mode's look at the run.
void BatchRunObserver::Output(std::string_view bytes) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    body_.AddLog(bytes);
  }
  if (logToOutput_) Show(terminal_ ? terminal_->Read(bytes) : std::string(bytes));
}

void BatchRunObserver::Show(const std::string& text) {
  if (!text.empty()) lineEnded_ = text.back() == '\n';
  if (!outputClosed_.load() && !text.empty() && !platform::WriteStandard(StandardStream::kOutput, text)) {
    // Set first, so that whoever sees the output closed knows why.
    outputFailed_.store(!platform::ReaderHasGone(StandardStream::kOutput));
    outputClosed_.store(true);
  }
}

void BatchRunObserver::RunEnded(RunEnd end) {
  if (terminal_) {
    Show(terminal_->Finish());
    // The summary follows on the same terminal, on a line of its own.
    if (!lineEnded_) Show("\n");
  }
  if (progress_) platform::WriteStandard(StandardStream::kError, ProgressLine::Erased());
  std::lock_guard<std::mutex> lock(mutex_);
  end_ = end;
}

std::optional<RunEnd> BatchRunObserver::end() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return end_;
}

bool BatchRunObserver::outputClosed() const {
  // A silent command must not keep the run going for a reader that has gone.
  return outputClosed_.load() || platform::ReaderHasGone(StandardStream::kOutput);
}

bool BatchRunObserver::outputFailed() const { return outputFailed_.load(); }

ResultBody BatchRunObserver::TakeResultBody() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::move(body_);
}
