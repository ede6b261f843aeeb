// The local calendar time through the C runtime's reentrant conversion.
#include "platform/local_time.h"

#include <time.h>

namespace platform {

bool LocalTime(std::time_t time, std::tm& local) {
  // The runtime reads TZ (or the system's zone) again, so that a changed zone counts.
  _tzset();
  return localtime_s(&local, &time) == 0;
}

}  // namespace platform
