// The progress line of a batch run on a terminal: which command of how many runs now.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

class ProgressLine {
 public:
  /// A line for a run of `commandCount` commands on a terminal `columns` wide.
  ProgressLine(size_t commandCount, int columns);

  /// Command `index` (from 0) starts, `shownCommand` as the log shows it.
  void Start(size_t index, std::string_view shownCommand);

  /// The terminal bytes that show the line in place of the one before: "[3/12] " and the
  /// command as the log shows it, cut to the terminal's width.
  std::string Shown() const;

  /// The terminal bytes that erase the line.
  static std::string Erased();

 private:
  size_t count_;
  size_t columns_;
  size_t number_ = 0;
  std::string command_;
};
