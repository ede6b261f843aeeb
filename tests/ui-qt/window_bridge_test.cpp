// The bridge from the threads to a window: reports from another thread arrive on the
// window's thread, in order, and once the window has detached it and gone, later reports are
// dropped without harm.
#include "ui-qt/window_bridge.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QThread>
#include <QWidget>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/ui-qt/support/modal_driver.h"

namespace {

// A window's own observer: what reached it, and on which thread.
class SeenOnWindow : public RunObserver, public UploadObserver, public FetchObserver {
 public:
  void CommandStarted(size_t index, std::string_view shown) override {
    Note("start " + std::to_string(index) + " " + std::string(shown));
  }
  void Output(std::string_view bytes) override { Note("output " + std::string(bytes)); }
  void RunEnded(RunEnd end) override { Note(end == RunEnd::kFinished ? "finished" : "interrupted"); }
  void UploadEnded(const UploadOutcome& outcome) override { Note("upload " + std::to_string(outcome.code)); }
  void FetchEnded(bool arrived, bool stopped) override {
    Note(std::string("fetch ") + (arrived ? "arrived" : "none") + (stopped ? " stopped" : ""));
  }

  std::vector<std::string> seen;
  bool allOnWindowThread = true;

 private:
  void Note(std::string what) {
    allOnWindowThread = allOnWindowThread && QThread::currentThread() == qApp->thread();
    seen.push_back(std::move(what));
  }
};

TEST(WindowBridge, ReportsFromAThreadArriveOnTheWindowsThreadInOrder) {
  QWidget window;
  SeenOnWindow observer;
  const auto bridge = std::make_shared<WindowBridge>(window, &observer, &observer, &observer);
  std::thread worker([bridge] {
    bridge->CommandStarted(0, "ping -c 4 127.0.0.1");
    bridge->Output("PING");
    bridge->RunEnded(RunEnd::kFinished);
    bridge->UploadEnded(UploadOutcome{false, 90003, "failed"});
    bridge->FetchEnded(false, true);
  });
  worker.join();
  EXPECT_TRUE(observer.seen.empty());  // nothing is called on the worker's thread
  ASSERT_TRUE(WaitUntil([&] { return observer.seen.size() == 5; }));
  EXPECT_EQ(observer.seen, (std::vector<std::string>{"start 0 ping -c 4 127.0.0.1", "output PING", "finished",
                                                     "upload 90003", "fetch none stopped"}));
  EXPECT_TRUE(observer.allOnWindowThread);
}

TEST(WindowBridge, AWindowThatHasGoneGetsNothingMore) {
  auto observer = std::make_unique<SeenOnWindow>();
  auto window = std::make_unique<QWidget>();
  const auto bridge = std::make_shared<WindowBridge>(*window, observer.get(), nullptr, nullptr);
  bridge->Output("queued before the window went");
  bridge->Detach();
  window.reset();
  observer.reset();
  // The run goes on after the window: its reports go nowhere.
  std::thread worker([bridge] {
    bridge->Output("late");
    bridge->RunEnded(RunEnd::kInterrupted);
  });
  worker.join();
  QApplication::processEvents();
  SUCCEED();
}

}  // namespace
