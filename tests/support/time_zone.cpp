/*
 * Makes the C library reread TZ when the zone changes.
 */
#include "tests/support/time_zone.h"

#include <time.h>

#ifdef _WIN32
#define tzset _tzset
#endif

ScopedTimeZone::ScopedTimeZone(const char* zone) : tz_("TZ", zone) { tzset(); }

ScopedTimeZone::Reread::~Reread() { tzset(); }
