// The Win32 face's log window with a 10 MB log, under wine on a display. A feeder thread hands
// chunks of 1022 bytes to the window through the window bridge, as the run does, one every
// millisecond (ten times the run's fastest pace), then as fast as it can. Prints how long the
// window took to show it all, how long the window's thread was ever kept from its messages
// (the longest single dispatch: what a click or a key would have waited for), the same for the
// whole log given at once (the upload page's result box, filled in over the window's timer
// ticks), and whether the bytes were kept exactly.
//   win32_log_box_bench.exe [MEGABYTES]
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "ui-win32/log_box.h"
#include "ui-win32/window_bridge.h"
#include "wire/result_codes.h"

namespace {

constexpr size_t kChunk = 1022;

// A run's typical output, as bench/log_view_bench.cpp has it.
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

double MillisSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The run's side of the bench: the log box takes what the bridge hands over.
class Shown final : public RunObserver {
 public:
  explicit Shown(LogBox& log) : log_(log) {}
  void CommandStarted(size_t, std::string_view) override {}
  void Output(std::string_view bytes) override { log_.Append(bytes); }
  void RunEnded(RunEnd) override {
    log_.Finish();
    ended = true;
  }
  bool ended = false;

 private:
  LogBox& log_;
};

WindowBridge* bridgeOfWindow = nullptr;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kReportsMessage && bridgeOfWindow != nullptr) {
    bridgeOfWindow->TakeReports();
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

struct Window {
  HWND frame;
  HWND edit;
};

Window MakeWindow() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"qv3nd-bench";
  RegisterClassW(&windowClass);
  const HWND frame = CreateWindowW(L"qv3nd-bench", L"bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 660, 400, nullptr,
                                   nullptr, windowClass.hInstance, nullptr);
  const HWND edit = CreateWindowW(L"EDIT", L"",
                                  WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
                                      ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL,
                                  0, 0, 640, 360, frame, nullptr, windowClass.hInstance, nullptr);
  return Window{frame, edit};
}

// Runs the window's messages until `done`; the longest single dispatch.
template <typename Done>
double Pump(const Done& done) {
  double longest = 0;
  MSG message{};
  while (!done()) {
    if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
      continue;
    }
    const auto start = std::chrono::steady_clock::now();
    TranslateMessage(&message);
    DispatchMessageW(&message);
    longest = std::max(longest, MillisSince(start));
  }
  return longest;
}

struct Feeding {
  double totalMillis;
  double longestDispatch;
  bool intact;
};

Feeding Feed(const std::string& log, std::chrono::microseconds pause) {
  const Window window = MakeWindow();
  LogBox box;
  box.Attach(window.edit);
  Shown shown(box);
  auto bridge = std::make_shared<WindowBridge>(window.frame, &shown, nullptr, nullptr);
  bridgeOfWindow = bridge.get();
  const auto start = std::chrono::steady_clock::now();
  std::thread feeder([&] {
    for (size_t at = 0; at < log.size(); at += kChunk) {
      bridge->Output(std::string_view(log).substr(at, kChunk));
      if (pause.count() > 0) std::this_thread::sleep_for(pause);
    }
    bridge->RunEnded(RunEnd::kFinished);
  });
  const double longest = Pump([&] { return shown.ended; });
  feeder.join();
  const Feeding result{MillisSince(start), longest, box.bytes() == log};
  bridge->Detach();
  bridgeOfWindow = nullptr;
  DestroyWindow(window.frame);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 10;
  const std::string log = SampleLog(megabytes * 1024 * 1024);
  const size_t chunks = (log.size() + kChunk - 1) / kChunk;

  const Feeding paced = Feed(log, std::chrono::milliseconds(1));
  const Feeding fast = Feed(log, std::chrono::microseconds(0));

  const Window window = MakeWindow();
  LogBox resultBox;
  resultBox.Attach(window.edit);
  const auto whole = std::chrono::steady_clock::now();
  resultBox.SetLog(log);
  const double firstMillis = MillisSince(whole);
  const double fillLongest = Pump([&] { return resultBox.Filled(); });
  const double wholeMillis = MillisSince(whole);

  const bool intact = paced.intact && fast.intact && resultBox.bytes() == log;
  std::printf("log of %zu MB fed in %zu chunks of %zu bytes, one per millisecond\n", megabytes, chunks, kChunk);
  std::printf("all shown after:             %.0f ms\n", paced.totalMillis);
  std::printf("longest dispatch:            %.1f ms\n", paced.longestDispatch);
  std::printf("fed at once, then its end:   all shown after %.0f ms, longest dispatch %.1f ms\n", fast.totalMillis,
              fast.longestDispatch);
  std::printf(
      "whole log given at once:     first piece shown after %.0f ms, all after %.0f ms, longest dispatch %.1f ms\n",
      firstMillis, wholeMillis, fillLongest);
  std::printf("bytes kept exactly:          %s\n", intact ? "yes" : "NO");
  return intact ? 0 : 1;
}
