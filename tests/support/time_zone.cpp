#include "tests/support/time_zone.h"

#include <stdlib.h>
#include <time.h>

ScopedTimeZone::ScopedTimeZone(const char* zone) {
  if (const char* current = getenv("TZ")) {
    hadZone_ = true;
    previous_ = current;
  }
  setenv("TZ", zone, 1);
  tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
  if (hadZone_) {
    setenv("TZ", previous_.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  tzset();
}
