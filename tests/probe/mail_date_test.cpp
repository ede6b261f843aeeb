// The Date header's form: English names and the local zone's name, whatever the locale.
#include "probe/mail_date.h"

#include <gtest/gtest.h>

#include "platform/local_time.h"
#include "tests/support/time_zone.h"

namespace {

std::string DateOf(std::time_t time) {
  std::tm local{};
  EXPECT_TRUE(platform::LocalTime(time, local));
  return FormatMailDate(local);
}

TEST(FormatMailDate, UsesEnglishNamesAndTheZoneName) {
  ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  EXPECT_EQ(DateOf(1136239445), "Mon, 02 Jan 2006 23:04:05 (CET)");
  EXPECT_EQ(DateOf(1152489600), "Mon, 10 Jul 2006 02:00:00 (CEST)");
}

}  // namespace
