/*
 * Gives a page one single-shot timer: StartTimer stores the call, OnMessage runs it and OnDestroy
 * ends the wait.
 */
#include "ui-win32/page_window.h"

#include <utility>

#include "ui-win32/about_box.h"

namespace {
constexpr UINT_PTR kPageTimer = 1;
}  // namespace

bool PageWindow::OnMessage(UINT message, WPARAM wParam, LPARAM) {
  if (message != WM_TIMER || wParam != kPageTimer) return false;
  // A window timer repeats until killed.
  KillTimer(window(), kPageTimer);
  // Taken out first: the call may start the timer again.
  const std::function<void()> then = std::move(timeUp_);
  if (then) then();
  return true;
}

void PageWindow::OnDestroy() { KillTimer(window(), kPageTimer); }

void PageWindow::ShowAbout() { ShowAboutBox(window()); }

void PageWindow::StartTimer(unsigned millis, std::function<void()> then) {
  timeUp_ = std::move(then);
  // The same id replaces a timer still waiting, as its call was just replaced.
  SetTimer(window(), kPageTimer, millis, nullptr);
}
