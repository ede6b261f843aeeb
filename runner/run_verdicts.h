// RunVerdicts: the verdicts of one run, one per command of its list, made as the run goes, and
// the machine description its log begins with.
// The run's thread feeds it; any thread may read it. A command that the run has not reached
// (or never reaches, after a stop) is "not run", "not reached".
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runner/verdict_maker.h"

class RunVerdicts {
 public:
  /// For a run of `commands` (the expanded command lines, in order), shown as the log shows
  /// them, without any part of `password`.
  RunVerdicts(const std::vector<std::string>& commands, std::string_view password);

  /// The machine description that the run's log begins with.
  void SetMachineDescription(std::string text);
  std::string machineDescription() const;

  /// Command `index` of the list has started; its output and end follow.
  void CommandStarted(size_t index);
  /// The next bytes of the current command's output.
  void Output(std::string_view bytes);
  /// The current command has ended as `end` says.
  void CommandEnded(const CommandEnd& end);

  /// The verdicts so far, one per command, in the list's order.
  std::vector<Verdict> verdicts() const;

 private:
  mutable std::mutex mutex_;
  std::string machineDescription_;
  std::vector<Verdict> verdicts_;
  std::optional<size_t> current_;
  std::optional<VerdictMaker> maker_;
  uint32_t startTick_ = 0;
};
