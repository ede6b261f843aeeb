// A page's window as the wizard's logic ends it and asks it for what is not a control: the
// window's end, the About box, a time to wait while the window goes on answering; on the
// window's own thread. Each face implements it for its windows.
#pragma once

#include <functional>

class PageFace {
 public:
  virtual ~PageFace() = default;

  /// Ends the window with `result`: 1 go on, 2 quit.
  virtual void EndPage(int result) = 0;
  /// Shows the About box over the window until the user closes it.
  virtual void ShowAbout() = 0;
  /// Calls `then` once `millis` have passed, the window painting and answering meanwhile;
  /// never once the window has gone.
  virtual void StartTimer(unsigned millis, std::function<void()> then) = 0;
};
