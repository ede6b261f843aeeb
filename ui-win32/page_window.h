// PageWindow: the Win32 window of one visit to a page of the wizard: a DialogWindow, whose
// controls the page's logic changes, that is also what else the logic asks of the window
// (PageFace): its end, the About box, one timer at a time. A page's window derives from it
// and passes its commands and reports on to the page's controller.
#pragma once

#include <functional>

#include "ui-win32/dialog_window.h"
#include "wizard/page_face.h"

class PageWindow : public DialogWindow, protected PageFace {
 protected:
  using DialogWindow::DialogWindow;

  /// The page's timer; a derived window passes on the messages it does not handle itself.
  bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  /// The timer goes with the window; a derived window passes this on too.
  void OnDestroy() override;

  // PageFace, on the window's thread.
  void EndPage(int result) override { End(result); }
  void ShowAbout() override;
  void StartTimer(unsigned millis, std::function<void()> then) override;

 private:
  std::function<void()> timeUp_;
};
