// Running a test in a chosen local time zone.
#pragma once

#include "tests/support/environment.h"

/// Sets the process's time zone (a POSIX TZ value such as "MST7") for its lifetime and puts
/// the previous one back afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone);

 private:
  // Declared first so that it is destroyed last: the C library rereads TZ after tz_ has put
  // the old value back.
  struct Reread {
    ~Reread();
  } reread_;
  ScopedEnvironment tz_;
};

/// A mail Date value in UTC (ScopedTimeZone("UTC0")) as a regular expression: English names
/// and the zone's name in brackets. wine's C runtime cuts a TZ zone's name to two letters.
#ifdef _WIN32
#define QV3_UTC_ZONE_NAME "UTC?"
#else
#define QV3_UTC_ZONE_NAME "UTC"
#endif
inline constexpr const char* kUtcMailDatePattern =
    "(Mon|Tue|Wed|Thu|Fri|Sat|Sun), [0-3][0-9] (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [0-9]{4} "
    "[0-2][0-9]:[0-5][0-9]:[0-6][0-9] \\(" QV3_UTC_ZONE_NAME "\\)";
#undef QV3_UTC_ZONE_NAME
