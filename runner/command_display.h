// How the log shows a command line: without any part of its password.
#pragma once

#include <string>
#include <string_view>

/// `command` with every character after each " -pass " masked by "*", one for one, up to the
/// next blank or the end, and at least the whole word that begins there as the child reads
/// it, quotes included (a quoted password with blanks). Where the text there begins with
/// `password` (when given), all of it is masked, blanks included, and the masking goes on to
/// the next blank after it.
std::string DisplayCommand(std::string command, std::string_view password);
