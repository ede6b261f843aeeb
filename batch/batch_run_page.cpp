#include "batch/batch_run_page.h"

#include "platform/terminal.h"
#include "texts/string_table.h"

using platform::StandardStream;

BatchRunPage::BatchRunPage(std::optional<ProgressLine> progress) : progress_(std::move(progress)) {}

void BatchRunPage::AppendToLog(std::string_view text) {
  std::lock_guard<std::mutex> lock(mutex_);
  log_ += text;
  if (!outputClosed_) outputClosed_ = !platform::WriteStandard(StandardStream::kOutput, text);
  if (progress_ && progress_->Note(text)) platform::WriteStandard(StandardStream::kError, progress_->Shown());
}

// The run ends by showing string 126 (finished) or 124 (interrupted) as its status.
void BatchRunPage::SetStatusLine(std::string_view text) {
  std::lock_guard<std::mutex> lock(mutex_);
  const End end = text == StringText(126) ? End::kFinished : text == StringText(124) ? End::kInterrupted : End::kNone;
  if (end == End::kNone) return;
  if (progress_) platform::WriteStandard(StandardStream::kError, ProgressLine::Erased());
  end_ = end;
}

BatchRunPage::End BatchRunPage::end() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return end_;
}

bool BatchRunPage::outputClosed() const {
  std::lock_guard<std::mutex> lock(mutex_);
  // A silent command must not keep the run going for a reader that has gone.
  return outputClosed_ || platform::ReaderHasGone(StandardStream::kOutput);
}

std::string BatchRunPage::log() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return log_;
}
