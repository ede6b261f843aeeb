// PageLink: how a worker thread reaches a page's window for as long as the window is
// there. The window and the workers share the link; the window detaches it before it goes,
// after which every call is dropped. Calls are made one at a time, so the window never
// sees two threads at once.
#pragma once

#include <mutex>

template <typename Page>
class PageLink {
 public:
  explicit PageLink(Page& window) : window_(&window) {}

  /// Called by the window before it goes: waits for a call in progress to finish, then
  /// drops every later one.
  void Detach() {
    std::lock_guard<std::mutex> lock(mutex_);
    window_ = nullptr;
  }

 protected:
  /// Runs `call` on the window while it is attached, one caller at a time. The window's
  /// implementation must return without waiting for its own thread (it hands the change
  /// over, queued), since Detach waits for the call.
  template <typename Call>
  void Forward(Call call) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (window_ != nullptr) call(*window_);
  }

 private:
  std::mutex mutex_;
  Page* window_;
};
