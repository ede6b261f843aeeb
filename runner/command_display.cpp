#include "runner/command_display.h"

#include <algorithm>
#include <vector>

#include "platform/command_line.h"

namespace {

// Where the word that begins at `start` ends, quotes included, as the child's splitting
// reads it; `start` when no word begins there.
size_t WordEnd(const std::vector<platform::WordSpan>& words, size_t start) {
  const auto word = std::ranges::find(words, start, &platform::WordSpan::begin);
  return word != words.end() ? word->end : start;
}

}  // namespace

std::string DisplayCommand(std::string command, std::string_view password) {
  constexpr std::string_view kMarker = " -pass ";
  // The markers are looked for in the command as it stands: a marker that overlaps the
  // masked text of the one before it (an account named "-pass") still masks what follows.
  const std::string original = command;
  const std::vector<platform::WordSpan> words = platform::FindCommandLineWords(original);
  for (size_t at = original.find(kMarker); at != std::string::npos; at = original.find(kMarker, at + 1)) {
    const size_t start = at + kMarker.size();
    const bool showsPassword = !password.empty() && std::string_view(original).substr(start).starts_with(password);
    size_t end = original.find(' ', showsPassword ? start + password.size() : start);
    if (end == std::string::npos) end = original.size();
    end = std::max(end, WordEnd(words, start));
    std::fill(command.begin() + static_cast<std::ptrdiff_t>(start), command.begin() + static_cast<std::ptrdiff_t>(end),
              '*');
  }
  return command;
}
