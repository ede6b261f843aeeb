/*
 * Shows two modal windows built from page templates: the About box ends on a command, the splash
 * on a command or its timer.
 */
#include "ui-win32/about_box.h"

#include "ui-win32/dialog_window.h"

namespace {

class AboutBox final : public DialogWindow {
 public:
  AboutBox() : DialogWindow(AboutTemplate(), {}) {}

 private:
  void OnCommand(int id) override {
    if (id == IDOK || id == IDCANCEL) End(id);
  }
};

class Splash final : public DialogWindow {
 public:
  Splash() : DialogWindow(SplashTemplate(), {}) {}

 private:
  // Must differ from DialogWindow's stop-signal timer id, whose ticks the base handles without
  // passing them to OnMessage.
  static constexpr UINT_PTR kTimer = 1;

  bool OnInitDialog() override {
    SetTimer(window(), kTimer, kSplashMillis, nullptr);
    return false;
  }
  void OnCommand(int id) override {
    if (id == IDOK || id == IDCANCEL) End(IDOK);
  }
  bool OnMessage(UINT message, WPARAM wParam, LPARAM) override {
    if (message != WM_TIMER || wParam != kTimer) return false;
    End(IDOK);
    return true;
  }
  void OnDestroy() override { KillTimer(window(), kTimer); }
};

}  // namespace

void ShowAboutBox(HWND owner) {
  AboutBox about;
  about.RunModal(owner);
}

void ShowSplash() {
  Splash splash;
  splash.RunModal(nullptr);
}
