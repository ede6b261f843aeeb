// Waiting in a window test: the window's events keep running while the test waits.
#pragma once

#include <QDeadlineTimer>
#include <QTest>

/// Processes events until `condition` holds, at most `millis`; whether it held.
template <typename Condition>
bool WaitUntil(Condition condition, int millis = 10000) {
  const QDeadlineTimer deadline(millis);
  while (!condition()) {
    if (deadline.hasExpired()) return false;
    QTest::qWait(5);
  }
  return true;
}
