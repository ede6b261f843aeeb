// The pages' windows as the run and the upload reach them from their own threads: every
// call is handed to the window's thread as a queued call and never waited for. A call still
// queued when the window goes is dropped with the window. Put a RunPageLink or an
// UploadPageLink in front and detach it before the window goes, so that no call is being
// handed over at that moment.
#pragma once

#include <QObject>
#include <string>
#include <string_view>
#include <utility>

#include "report/upload_page.h"
#include "runner/run_page.h"

/// Runs `call` on `window`'s thread, later; dropped when the window has gone by then.
template <typename Call>
void PostToWindow(QObject& window, Call call) {
  QMetaObject::invokeMethod(&window, std::move(call), Qt::QueuedConnection);
}

/// Hands each call to `page`, the window's own implementation, on the thread of `window`.
class QueuedRunPage final : public RunPage {
 public:
  QueuedRunPage(QObject& window, RunPage& page) : window_(window), page_(page) {}

  void AppendToLog(std::string_view text) override {
    PostToWindow(window_, [&page = page_, text = std::string(text)] { page.AppendToLog(text); });
  }
  void SetStatusLine(std::string_view text) override {
    PostToWindow(window_, [&page = page_, text = std::string(text)] { page.SetStatusLine(text); });
  }
  void EnableControl(int id, bool enabled) override {
    PostToWindow(window_, [&page = page_, id, enabled] { page.EnableControl(id, enabled); });
  }
  void ShowControl(int id, bool shown) override {
    PostToWindow(window_, [&page = page_, id, shown] { page.ShowControl(id, shown); });
  }
  void SetCaption(int id, std::string_view text) override {
    PostToWindow(window_, [&page = page_, id, text = std::string(text)] { page.SetCaption(id, text); });
  }
  void RunEnded(RunEnd end) override {
    PostToWindow(window_, [&page = page_, end] { page.RunEnded(end); });
  }

 private:
  QObject& window_;
  RunPage& page_;
};

/// The same for the upload page.
class QueuedUploadPage final : public UploadPage {
 public:
  QueuedUploadPage(QObject& window, UploadPage& page) : window_(window), page_(page) {}

  void SetStatusLine(std::string_view text) override {
    PostToWindow(window_, [&page = page_, text = std::string(text)] { page.SetStatusLine(text); });
  }
  void EnableUpload(bool enabled) override {
    PostToWindow(window_, [&page = page_, enabled] { page.EnableUpload(enabled); });
  }
  void SetExitCaption(std::string_view caption) override {
    PostToWindow(window_, [&page = page_, caption = std::string(caption)] { page.SetExitCaption(caption); });
  }
  void ShowMessage(std::string_view text, Icon icon) override {
    PostToWindow(window_, [&page = page_, text = std::string(text), icon] { page.ShowMessage(text, icon); });
  }

 private:
  QObject& window_;
  UploadPage& page_;
};
