#include "tests/support/time_zone.h"

#include <time.h>

ScopedTimeZone::ScopedTimeZone(const char* zone) : tz_("TZ", zone) { tzset(); }

ScopedTimeZone::Reread::~Reread() { tzset(); }
