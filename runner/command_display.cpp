#include "runner/command_display.h"

#include <algorithm>

std::string DisplayCommand(std::string command, std::string_view password) {
  constexpr std::string_view kMarker = " -pass ";
  size_t at = command.find(kMarker);
  while (at != std::string::npos) {
    const size_t start = at + kMarker.size();
    const bool showsPassword = !password.empty() && std::string_view(command).substr(start).starts_with(password);
    size_t end = command.find(' ', showsPassword ? start + password.size() : start);
    if (end == std::string::npos) end = command.size();
    std::fill(command.begin() + static_cast<std::ptrdiff_t>(start), command.begin() + static_cast<std::ptrdiff_t>(end),
              '*');
    at = command.find(kMarker, end);
  }
  return command;
}
