// The log window with a 10 MB log, headless. A feeder thread hands chunks of 1022 bytes to
// the window's thread as queued calls, as the run does, one every millisecond (ten times
// the run's fastest pace: it polls every 10 ms), then once more as fast as a run that wakes
// on each chunk hands them over, ending before the window has shown them. Prints how long
// the window took to show it all, how long the window's thread was ever kept from its
// events (a 1 ms timer's longest gap), the whole log given at once (the upload page's
// result box), the reading of the bytes alone, a megabyte without a line end, and whether
// the bytes were kept exactly.
//   log_view_bench [MEGABYTES]   (QT_QPA_PLATFORM=offscreen)
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "ui-qt/log_view.h"
#include "wire/result_codes.h"

namespace {

constexpr size_t kChunk = 1022;

// A run's typical output: console tool lines, a probe transcript with its result line,
// a throughput probe's dots, a line of UTF-8 and a byte of Windows-1252, all CR CR LF.
std::string SampleLog(size_t bytes) {
  std::string block;
  for (int i = 0; i < 20; ++i) {
    block += "64 bytes from 127.0.0.1: icmp_seq=" + std::to_string(i) + " ttl=64 time=0.045 ms\r\r\n";
  }
  block += "> HELO mail.example\r\r\n< 250 mail.example\r\r\n> AUTH LOGIN\r\r\n< 334 VXNlcm5hbWU6\r\r\n";
  block += "\r\r\n" + std::string(kResultLabel) + "0\r\r\n";
  block += std::string(300, '.') + "\r\r\n";
  block += "Adresse IPv4 . . . . : 192.168.1.7 \xE2\x80\x94 r\xE9seau\r\r\n";
  std::string log;
  while (log.size() < bytes) log += block;
  log.resize(bytes);
  return log;
}

double Millis(const QElapsedTimer& timer) { return static_cast<double>(timer.nsecsElapsed()) / 1e6; }

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10;
  const std::string log = SampleLog(megabytes * 1024 * 1024);

  // The longest time between two ticks of a 1 ms timer: how long input would have waited.
  double longestGap = 0;
  QElapsedTimer sinceTick;
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] {
    longestGap = std::max(longestGap, Millis(sinceTick));
    sinceTick.restart();
  });

  const qsizetype shown = LogDisplayText(log).size();
  // Feeds `log` to `view` from a thread, a chunk every `pause`, then ends it as the run's end
  // does; how long until all was shown.
  const auto feed = [&](LogView& view, std::chrono::microseconds pause) {
    view.resize(640, 360);
    view.show();
    app.processEvents();
    QElapsedTimer total;
    total.start();
    longestGap = 0;
    sinceTick.start();
    tick.start(1);
    std::thread feeder([&] {
      for (size_t at = 0; at < log.size(); at += kChunk) {
        const std::string chunk = log.substr(at, kChunk);
        QMetaObject::invokeMethod(
            &view, [&view, chunk] { view.Append(chunk); }, Qt::QueuedConnection);
        std::this_thread::sleep_for(pause);
      }
      QMetaObject::invokeMethod(
          &view, [&view] { view.Finish(); }, Qt::QueuedConnection);
    });
    while (view.document()->characterCount() <= shown) app.processEvents(QEventLoop::WaitForMoreEvents);
    feeder.join();
    tick.stop();
    return Millis(total);
  };
  LogView view;
  const double totalMillis = feed(view, std::chrono::milliseconds(1));
  const double feedGap = longestGap;
  // As fast as a run hands its chunks over (tens of MB a second): the run has ended long
  // before the window has shown its output.
  LogView fast;
  const double fastMillis = feed(fast, std::chrono::microseconds(0));
  const double fastGap = longestGap;

  QElapsedTimer reading;
  reading.start();
  const qsizetype shownLength = LogDisplayText(log).size();
  const double readingMillis = Millis(reading);

  // The whole log at once, as the upload page's result box gets it.
  LogView resultBox;
  resultBox.resize(640, 360);
  resultBox.show();
  QElapsedTimer whole;
  whole.start();
  resultBox.SetLog(log);
  app.processEvents();
  const double firstMillis = Millis(whole);
  longestGap = 0;
  sinceTick.restart();
  tick.start(1);
  while (resultBox.document()->characterCount() <= shownLength) app.processEvents(QEventLoop::WaitForMoreEvents);
  tick.stop();
  const double wholeMillis = Millis(whole);
  const double wholeGap = longestGap;

  // A megabyte without a line end (a throughput probe's dots, binary output), one chunk per
  // event-loop turn: the slowest turn.
  LogView oneLine;
  oneLine.resize(640, 360);
  oneLine.show();
  const std::string dots(kChunk, '.');
  double slowestDots = 0;
  QElapsedTimer dotsTotal;
  dotsTotal.start();
  for (int i = 0; i < 1024; ++i) {
    QElapsedTimer turn;
    turn.start();
    oneLine.Append(dots);
    oneLine.Finish();
    app.processEvents();
    slowestDots = std::max(slowestDots, Millis(turn));
  }
  const double dotsMillis = Millis(dotsTotal);

  const bool intact = view.bytes() == log && fast.bytes() == log && resultBox.bytes() == log;
  const size_t chunks = (log.size() + kChunk - 1) / kChunk;
  std::printf("log of %zu MB, %d lines, fed in %zu chunks of %zu bytes, one per millisecond\n", megabytes,
              view.document()->blockCount(), chunks, kChunk);
  std::printf("all shown after:             %.0f ms (feeding alone takes at least %zu ms)\n", totalMillis, chunks);
  std::printf("longest wait for the events: %.1f ms\n", feedGap);
  std::printf("fed at once, then its end:   all shown after %.0f ms, longest wait for the events %.1f ms\n", fastMillis,
              fastGap);
  std::printf("reading the bytes alone:     %.0f ms (%lld characters)\n", readingMillis,
              static_cast<long long>(shownLength));
  std::printf(
      "whole log given at once:     first screen after %.0f ms, all after %.0f ms, longest wait for the events %.1f "
      "ms\n",
      firstMillis, wholeMillis, wholeGap);
  std::printf("1 MB on one line:            %.0f ms in all, slowest chunk %.1f ms\n", dotsMillis, slowestDots);
  std::printf("bytes kept exactly:          %s\n", intact ? "yes" : "NO");
  return intact ? 0 : 1;
}
