#include "batch/progress_line.h"

#include "texts/string_table.h"

namespace {

// The run's header of each command: the separator, string 121, the command, a blank line.
constexpr std::string_view kSeparator = "\r\n--****--\r\n";
constexpr std::string_view kHeaderEnd = "\r\n \r\n";

}  // namespace

ProgressLine::ProgressLine(size_t commandCount, int columns)
    : count_(commandCount), columns_(columns > 1 ? static_cast<size_t>(columns) : 1) {}

bool ProgressLine::Note(std::string_view logText) {
  const std::string start = std::string(kSeparator) + StringText(kTextStartTesting);
  if (!logText.starts_with(start) || !logText.ends_with(kHeaderEnd)) return false;
  logText.remove_prefix(start.size());
  logText.remove_suffix(kHeaderEnd.size());
  command_ = logText;
  ++number_;
  return true;
}

std::string ProgressLine::Shown() const {
  std::string line = std::string("[").append(std::to_string(number_)).append("/").append(std::to_string(count_));
  line.append("] ").append(command_);
  // One column spare, so that the cursor never wraps onto a new line.
  if (line.size() >= columns_) line.resize(columns_ - 1);
  return Erased() + line;
}

std::string ProgressLine::Erased() { return "\r\x1b[K"; }
