/*
 * Turns a calendar time into mail Date text: the current-time entry reads the clock, converts it
 * and passes it to the formatter, and empty text reports failure in either.
 */
#include "probe/mail_date.h"

#include <iomanip>
#include <locale>
#include <sstream>

#include "platform/local_time.h"

namespace {

constexpr size_t kDateCapacity = 127;

}  // namespace

std::string FormatMailDate(const std::tm& local) {
  std::ostringstream date;
  date.imbue(std::locale::classic());
  date << std::put_time(&local, "%a, %d %b %Y %H:%M:%S (%Z)");
  if (!date || date.str().size() > kDateCapacity) return {};
  return date.str();
}

std::string CurrentMailDate() {
  std::tm local{};
  if (!platform::LocalTime(std::time(nullptr), local)) return {};
  return FormatMailDate(local);
}
