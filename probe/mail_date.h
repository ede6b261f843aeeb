// The Date header of the mails the system writes: the SMTP probe's test mail and the result
// file share one form.
#pragma once

#include <ctime>
#include <string>

/// `local` formatted as "%a, %d %b %Y %H:%M:%S (%Z)" with the POSIX locale's English names,
/// whatever the user's locale; empty when it does not fit 127 characters.
std::string FormatMailDate(const std::tm& local);

/// The current local time in that form; empty when it cannot be converted.
std::string CurrentMailDate();
