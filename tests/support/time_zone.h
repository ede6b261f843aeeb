// Running a test in a chosen local time zone.
#pragma once

#include <string>

/// Sets the process's time zone (a POSIX TZ value such as "MST7") for its lifetime and puts
/// the previous one back afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone);
  ~ScopedTimeZone();
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  bool hadZone_ = false;
  std::string previous_;
};
