// The local calendar time.
#pragma once

#include <ctime>

namespace platform {

/// Converts `time` to the local time of the system's time zone, with the zone's name (its
/// standard or daylight abbreviation) available to "%Z". False when it cannot be converted.
bool LocalTime(std::time_t time, std::tm& local);

}  // namespace platform
