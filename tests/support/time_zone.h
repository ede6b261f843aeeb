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
