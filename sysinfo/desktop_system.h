// The desktop the machine description asks for its default programs: the helper programs
// that report the desktop's settings, and its application folders. Each platform supplies
// one; tests supply their own.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/command_output.h"

class DesktopSystem {
 public:
  virtual ~DesktopSystem() = default;

  /// What the helper program of `words` prints, when it starts, succeeds and ends in time;
  /// none otherwise.
  virtual std::optional<std::string> HelperOutput(const std::vector<std::string>& words,
                                                  platform::HelperDisplay display) = 0;

  /// The text of the desktop entry file `id` ("firefox-esr.desktop") from the first of the
  /// user's and the system's application folders that holds it; none when none does.
  virtual std::optional<std::string> DesktopEntry(std::string_view id) = 0;
};

/// The desktop of the user this program runs for. Its helper programs share `budgetMillis`:
/// once that is spent, no more start.
std::unique_ptr<DesktopSystem> SystemDesktop(uint32_t budgetMillis);
