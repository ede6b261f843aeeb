// The parts of a desktop entry file (the ".desktop" files that name a desktop's programs)
// that the machine description shows: the program's name and the program it starts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The value of `key` in the "[Desktop Entry]" group, with the format's backslash escapes
/// (\s, \n, \t, \r and the backslash itself) resolved; none when the group has no such key.
/// A localized key ("Name[de]") is another key.
std::optional<std::string> DesktopEntryValue(std::string_view entry, std::string_view key);

/// The program of an Exec value: its first word, unquoted, after an "env" and the variable
/// assignments that follow it; none when there is none.
std::optional<std::string> ExecProgram(std::string_view exec);
