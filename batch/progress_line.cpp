#include "batch/progress_line.h"

ProgressLine::ProgressLine(size_t commandCount, int columns)
    : count_(commandCount), columns_(columns > 1 ? static_cast<size_t>(columns) : 1) {}

void ProgressLine::Start(size_t index, std::string_view shownCommand) {
  number_ = index + 1;
  command_ = shownCommand;
}

std::string ProgressLine::Shown() const {
  std::string line = std::string("[").append(std::to_string(number_)).append("/").append(std::to_string(count_));
  line.append("] ").append(command_);
  // One column spare, so that the cursor never wraps onto a new line.
  if (line.size() >= columns_) line.resize(columns_ - 1);
  return Erased() + line;
}

std::string ProgressLine::Erased() { return "\r\x1b[K"; }
