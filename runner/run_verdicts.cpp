/*
 * Keeps one verdict per command, each replaced when its command ends. CommandStarted opens a fresh
 * maker, Output feeds it and CommandEnded stores its verdict; output outside that span is dropped.
 * One mutex guards all of it, and readers get copies.
 */
#include "runner/run_verdicts.h"

#include "platform/clock.h"
#include "runner/command_display.h"

RunVerdicts::RunVerdicts(const std::vector<std::string>& commands, std::string_view password) {
  for (const std::string& command : commands) {
    Verdict verdict;
    verdict.command = DisplayCommand(command, password);
    verdict.kind = ClassifyCommand(command);
    verdict.reason = "not reached";
    verdicts_.push_back(std::move(verdict));
  }
}

void RunVerdicts::SetMachineDescription(std::string text) {
  std::lock_guard<std::mutex> lock(mutex_);
  machineDescription_ = std::move(text);
}

std::string RunVerdicts::machineDescription() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return machineDescription_;
}

void RunVerdicts::CommandStarted(size_t index) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (index >= verdicts_.size()) return;
  current_ = index;
  maker_.emplace(verdicts_[index].kind);
  startTick_ = platform::TickCount();
}

void RunVerdicts::Output(std::string_view bytes) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (maker_) maker_->Feed(bytes);
}

void RunVerdicts::CommandEnded(const CommandEnd& end) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!current_ || !maker_) return;
  Verdict& verdict = verdicts_[*current_];
  Verdict made = maker_->Finish(end);
  // The maker never sees the command line, so the masked one carries over from the old entry.
  made.command = std::move(verdict.command);
  // Unsigned subtraction survives a wrap of the counter: from 4294967290 to 10 is 16.
  made.millis = platform::TickCount() - startTick_;
  verdict = std::move(made);
  current_.reset();
  maker_.reset();
}

std::vector<Verdict> RunVerdicts::verdicts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return verdicts_;
}
