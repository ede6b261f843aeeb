#include "ui-win32/dialog_window.h"

#include <algorithm>
#include <utility>

#include "platform/signals.h"
#include "ui-win32/dialog_template.h"
#include "ui-win32/message_box.h"
#include "ui-win32/wide_text.h"

namespace {

// How often a window looks whether a stop signal has come.
constexpr UINT_PTR kStopSignalTimer = 0x5157;
constexpr UINT kStopSignalMillis = 100;

}  // namespace

// With LR_SHARED the system owns the icon, so callers must not destroy it.
HICON ApplicationIcon(int metric) {
  const int size = GetSystemMetrics(metric);
  return static_cast<HICON>(
      LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kApplicationIcon), IMAGE_ICON, size, size, LR_SHARED));
}

DialogWindow::DialogWindow(const PageTemplate& page, std::string caption) : page_(page), caption_(std::move(caption)) {}

int DialogWindow::RunModal(HWND owner) {
  const std::vector<uint16_t> words = BuildDialogTemplate(page_);
  const INT_PTR result =
      DialogBoxIndirectParamW(GetModuleHandleW(nullptr), reinterpret_cast<const DLGTEMPLATE*>(words.data()), owner,
                              Procedure, reinterpret_cast<LPARAM>(this));
  window_ = nullptr;
  placed_.clear();
  textFit_.reset();
  bridge_.reset();
  return static_cast<int>(result);
}

INT_PTR CALLBACK DialogWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(window, DWLP_USER, lParam);
    reinterpret_cast<DialogWindow*>(lParam)->window_ = window;
  }
  // Messages sent before WM_INITDIALOG find no stored pointer and get FALSE, the default handling.
  auto* self = reinterpret_cast<DialogWindow*>(GetWindowLongPtrW(window, DWLP_USER));
  return self == nullptr ? FALSE : self->Handle(message, wParam, lParam);
}

INT_PTR DialogWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      SendMessageW(window_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(ApplicationIcon(SM_CXICON)));
      SendMessageW(window_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(ApplicationIcon(SM_CXSMICON)));
      // The layout is recorded before OnInitDialog, since ShowControl may be called there and
      // FollowSize does nothing while placed_ is empty.
      KeepLayout();
      SetTimer(window_, kStopSignalTimer, kStopSignalMillis, nullptr);
      // The answer is inverted: TRUE asks Windows to set the default focus, which would undo a
      // focus set in OnInitDialog.
      return OnInitDialog() ? FALSE : TRUE;
    }
    case WM_COMMAND:
      // Button clicks, Enter (IDOK) and Esc (IDCANCEL); an edit's notifications are not commands.
      if (HIWORD(wParam) == BN_CLICKED) {
        OnCommand(LOWORD(wParam));
      } else if (HIWORD(wParam) == LBN_SELCHANGE) {
        const auto list = reinterpret_cast<HWND>(lParam);
        OnLineChosen(LOWORD(wParam), static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0)));
      }
      return TRUE;
    case WM_CLOSE:
      OnCommand(IDCANCEL);
      return TRUE;
    case WM_SIZE:
      // A minimized window has an empty client area, which would squeeze the growing controls.
      if (wParam != SIZE_MINIMIZED) FollowSize();
      return TRUE;
    case WM_GETMINMAXINFO:
      // The size is zero until KeepLayout has measured the window. Afterwards the made size is the
      // smallest the user can drag to.
      if (page_.sizable && madeWindow_.cx > 0) {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        limits->ptMinTrackSize = POINT{madeWindow_.cx, madeWindow_.cy};
      }
      return TRUE;
    case WM_TIMER:
      if (wParam != kStopSignalTimer) return OnMessage(message, wParam, lParam) ? TRUE : FALSE;
      // Ctrl-C or the console's closing: the window ends as "quit", whatever it shows, and
      // the page objects stop what still runs.
      if (platform::StopRequestedBySignal()) End(IDCANCEL);
      return TRUE;
    case kReportsMessage:
      if (bridge_ != nullptr) bridge_->TakeReports();
      return TRUE;
    case WM_DESTROY:
      KillTimer(window_, kStopSignalTimer);
      // What still runs goes on without the window; its later reports are dropped.
      if (bridge_ != nullptr) bridge_->Detach();
      OnDestroy();
      return FALSE;
    default:
      return OnMessage(message, wParam, lParam) ? TRUE : FALSE;
  }
}

void DialogWindow::KeepLayout() {
  RECT client{};
  GetClientRect(window_, &client);
  madeClient_ = SIZE{client.right, client.bottom};
  RECT frame{};
  GetWindowRect(window_, &frame);
  madeWindow_ = SIZE{frame.right - frame.left, frame.bottom - frame.top};
  // The children come in template order.
  size_t index = 0;
  for (HWND child = GetWindow(window_, GW_CHILD); child != nullptr && index < page_.controls.size();
       child = GetWindow(child, GW_HWNDNEXT), ++index) {
    RECT place{};
    GetWindowRect(child, &place);
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&place), 2);
    placed_.push_back(LaidControl{child, &page_.controls[index], place});
  }
  textFit_.emplace(window_);
  FollowSize();
}

void DialogWindow::FollowSize() {
  if (placed_.empty()) return;
  RECT client{};
  GetClientRect(window_, &client);
  const int dx = page_.sizable ? client.right - madeClient_.cx : 0;
  const int dy = page_.sizable ? client.bottom - madeClient_.cy : 0;
  std::vector<LaidControl> laid = placed_;
  for (LaidControl& control : laid) {
    const unsigned anchor = control.made->anchor;
    if ((anchor & kGrowWidth) != 0) {
      control.place.right += dx;
    } else if ((anchor & kRight) != 0) {
      OffsetRect(&control.place, dx, 0);
    }
    if ((anchor & kGrowHeight) != 0) {
      control.place.bottom += dy;
    } else if ((anchor & kBottom) != 0) {
      OffsetRect(&control.place, 0, dy);
    }
  }
  // A growing control ends a little above a shown control that lies over its lower part.
  RECT gap{0, 0, 0, 2};
  MapDialogRect(window_, &gap);
  for (LaidControl& growing : laid) {
    if ((growing.made->anchor & kGrowHeight) == 0) continue;
    for (const LaidControl& other : laid) {
      RECT overlap{};
      if (&other == &growing || !other.shown() || other.place.top <= growing.place.top ||
          !IntersectRect(&overlap, &growing.place, &other.place)) {
        continue;
      }
      growing.place.bottom = other.place.top - gap.bottom;
    }
  }
  textFit_->Fit(laid);
  HDWP moves = BeginDeferWindowPos(static_cast<int>(laid.size()));
  for (size_t i = 0; i < laid.size() && moves != nullptr; ++i) {
    const RECT& place = laid[i].place;
    moves = DeferWindowPos(moves, laid[i].control, nullptr, place.left, place.top, place.right - place.left,
                           place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (moves != nullptr) EndDeferWindowPos(moves);
  InvalidateRect(window_, nullptr, TRUE);
}

void DialogWindow::SetText(int id, std::string_view text) {
  SetDlgItemTextW(window_, id, Wide(text).c_str());
  // The new text may need more room than the old one, or give some back.
  const ControlTemplate* control = page_.Find(id);
  if (control != nullptr && FitsItsText(*control)) FollowSize();
}

void DialogWindow::EnableControl(int id, bool enabled) {
  const HWND control = Control(id);
  if (control == nullptr) return;
  // Windows leaves the focus on a control that gets disabled, which would deaden the keyboard, so
  // it is moved first.
  if (!enabled) MoveFocusOff(control);
  EnableWindow(control, enabled ? TRUE : FALSE);
}

void DialogWindow::ShowControl(int id, bool shown) {
  const HWND control = Control(id);
  if (control == nullptr) return;
  if (!shown) MoveFocusOff(control);
  ShowWindow(control, shown ? SW_SHOWNA : SW_HIDE);
  // What is visible decides how far a growing control reaches, so the layout is worked out again.
  FollowSize();
}

void DialogWindow::SetLines(int id, const std::vector<std::string>& lines) {
  const HWND list = Control(id);
  if (list == nullptr) return;
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  int widest = 0;
  const HDC context = GetDC(list);
  // A list box does not work out its own scroll width, so the lines are measured here in the
  // list's font. font holds the context's previous font, selected back before the release.
  const HGDIOBJ font = SelectObject(context, reinterpret_cast<HGDIOBJ>(SendMessageW(list, WM_GETFONT, 0, 0)));
  for (const std::string& line : lines) {
    const std::wstring text = Wide(line);
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
    SIZE size{};
    GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
  }
  SelectObject(context, font);
  ReleaseDC(list, context);
  // A line wider than the list scrolls sideways.
  SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(widest + 8), 0);
}

void DialogWindow::ShowMessage(std::string_view text, MessageIcon icon) {
  ::ShowMessage(window_, caption_, text, icon);
}

// A control that goes out of use hands the focus on, so that a second Enter or Space does
// not press what the first one started.
void DialogWindow::MoveFocusOff(HWND control) {
  // Nothing happens unless this control has the focus and a fallback has been set.
  if (GetFocus() != control || focusFallback_ == kNoControlId) return;
  const HWND fallback = Control(focusFallback_);
  // WM_NEXTDLGCTL also keeps the dialog's default button in step, which a bare SetFocus would not.
  SendMessageW(window_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(fallback), TRUE);
  // The dialog selects the whole text of an edit box it moves the focus to; a log keeps its
  // caret and selects nothing.
  SendMessageW(fallback, EM_SETSEL, static_cast<WPARAM>(-1), 0);
}
