// The local calendar time through the reentrant C library conversion.
#include "platform/local_time.h"

#include <time.h>

namespace platform {

bool LocalTime(std::time_t time, std::tm& local) {
  // localtime_r need not read TZ again by itself; tzset makes a changed zone count.
  tzset();
  return localtime_r(&time, &local) != nullptr;
}

}  // namespace platform
