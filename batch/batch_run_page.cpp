#include "batch/batch_run_page.h"

#include "platform/terminal.h"

using platform::StandardStream;

BatchRunPage::BatchRunPage(std::optional<ProgressLine> progress, bool logToOutput)
    : progress_(std::move(progress)), logToOutput_(logToOutput) {}

// The writes happen outside the lock: a reader that stops reading blocks the run's thread,
// never the batch mode's look at the run.
void BatchRunPage::AppendToLog(std::string_view text) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    body_.AddLog(text);
  }
  if (logToOutput_ && !outputClosed_.load() && !platform::WriteStandard(StandardStream::kOutput, text)) {
    // Set first, so that whoever sees the output closed knows why.
    outputFailed_.store(!platform::ReaderHasGone(StandardStream::kOutput));
    outputClosed_.store(true);
  }
  if (progress_ && progress_->Note(text)) platform::WriteStandard(StandardStream::kError, progress_->Shown());
}

void BatchRunPage::RunEnded(RunEnd end) {
  if (progress_) platform::WriteStandard(StandardStream::kError, ProgressLine::Erased());
  std::lock_guard<std::mutex> lock(mutex_);
  end_ = end;
}

std::optional<RunEnd> BatchRunPage::end() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return end_;
}

bool BatchRunPage::outputClosed() const {
  // A silent command must not keep the run going for a reader that has gone.
  return outputClosed_.load() || platform::ReaderHasGone(StandardStream::kOutput);
}

bool BatchRunPage::outputFailed() const { return outputFailed_.load(); }

ResultBody BatchRunPage::TakeResultBody() {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::move(body_);
}
