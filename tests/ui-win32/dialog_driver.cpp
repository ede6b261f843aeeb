#include "tests/ui-win32/dialog_driver.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ui-win32/wide_text.h"

bool WaitUntil(const std::function<bool()>& done, DWORD millis) {
  const ULONGLONG end = GetTickCount64() + millis;
  for (;;) {
    // Tested before the deadline, so the condition is tried at least once even when millis is 0.
    if (done()) return true;
    if (GetTickCount64() >= end) return false;
    Sleep(20);
  }
}

namespace {

struct Search {
  std::wstring caption;
  bool owned;  // a message box or the About box over a page, not a page
  // A window to pass over, such as an earlier page with the same caption; null passes over none.
  HWND not_;
  HWND found = nullptr;
};

// Returning TRUE goes on to the next window, FALSE ends the enumeration with the match in found.
// The caption must match in full.
BOOL CALLBACK Look(HWND window, LPARAM lParam) {
  auto* search = reinterpret_cast<Search*>(lParam);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId() || !IsWindowVisible(window) || window == search->not_) return TRUE;
  wchar_t text[512] = {};
  GetWindowTextW(window, text, 512);
  if (search->caption != text || (GetWindow(window, GW_OWNER) != nullptr) != search->owned) return TRUE;
  search->found = window;
  return FALSE;
}

HWND FindOwnWindow(Search& search, DWORD millis) {
  WaitUntil(
      [&] {
        EnumWindows(Look, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
      },
      millis);
  return search.found;
}

}  // namespace

HWND WaitForWindow(const std::string& caption, DWORD millis, HWND not_) {
  Search search{Wide(caption), false, not_};
  return FindOwnWindow(search, millis);
}

std::string TextOf(HWND window) { return Utf8(WindowText(window)); }

std::string ControlText(HWND dialog, int id) { return TextOf(GetDlgItem(dialog, id)); }

void TypeInto(HWND dialog, int id, const std::string& text) {
  SendMessageW(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
}

void Press(HWND dialog, int id) {
  const HWND button = GetDlgItem(dialog, id);
  // A hidden or disabled button is left alone, as it would ignore a user's click.
  if (IsWindowVisible(button) && IsWindowEnabled(button)) PostMessageW(button, BM_CLICK, 0, 0);
}

void PressKey(HWND dialog, WPARAM key) {
  DWORD thread = GetWindowThreadProcessId(dialog, nullptr);
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  const HWND focus = GetGUIThreadInfo(thread, &info) && info.hwndFocus != nullptr ? info.hwndFocus : dialog;
  PostMessageW(focus, WM_KEYDOWN, key, 0x00010001);
  PostMessageW(focus, WM_KEYUP, key, 0xC0010001);
}

void PressEscape(HWND dialog) { PressKey(dialog, VK_ESCAPE); }

void PressCloseBox(HWND dialog) { PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); }

std::string StateOf(HWND dialog, int id) {
  const HWND control = GetDlgItem(dialog, id);
  if (!IsWindowVisible(control)) return "-";
  return IsWindowEnabled(control) ? "on" : "off";
}

namespace {

enum class TextKind { kNone, kLabel, kCheckBox, kButton, kFrame };

TextKind KindOf(HWND control) {
  wchar_t windowClass[64] = {};
  GetClassNameW(control, windowClass, 64);
  const LONG style = GetWindowLongW(control, GWL_STYLE);
  if (lstrcmpiW(windowClass, L"Static") == 0) {
    const LONG type = style & SS_TYPEMASK;
    return type == SS_LEFT || type == SS_LEFTNOWORDWRAP ? TextKind::kLabel : TextKind::kNone;
  }
  if (lstrcmpiW(windowClass, L"Button") != 0) return TextKind::kNone;
  switch (style & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
      return TextKind::kButton;
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
      return TextKind::kCheckBox;
    case BS_GROUPBOX:
      return TextKind::kFrame;
    default:
      return TextKind::kNone;
  }
}

RECT PlaceIn(HWND dialog, HWND control) {
  RECT place{};
  GetWindowRect(control, &place);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// The room `control`'s text takes in its font, drawn into its width with `format`.
SIZE Drawn(HWND control, int width, UINT format) {
  const std::wstring text = Wide(TextOf(control));
  const HDC context = GetDC(control);
  const HGDIOBJ previous = SelectObject(context, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT drawn{0, 0, width, 0};
  DrawTextW(context, text.c_str(), -1, &drawn, format | DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
  SelectObject(context, previous);
  ReleaseDC(control, context);
  return SIZE{drawn.right, drawn.bottom};
}

int AtScreenDensity(HWND control, int pixelsAt96) {
  const HDC context = GetDC(control);
  const int pixels = MulDiv(pixelsAt96, GetDeviceCaps(context, LOGPIXELSX), 96);
  ReleaseDC(control, context);
  return pixels;
}

// Where `control` at `place` draws its text (a button: all of it, being its frame too; a
// control of no kind here: all of it), and why the text is not seen whole; empty when it is.
struct TextPlace {
  RECT drawn;
  std::string cut;
};

TextPlace TextIn(HWND control, TextKind kind, const RECT& place) {
  const int width = place.right - place.left;
  const int height = place.bottom - place.top;
  switch (kind) {
    case TextKind::kLabel: {
      const bool wraps = (GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_LEFT;
      const SIZE text = Drawn(control, width, wraps ? DT_WORDBREAK : 0);
      const RECT drawn{place.left, place.top, place.left + text.cx, place.top + text.cy};
      if (text.cx > width) return {drawn, "wider than its label"};
      return {drawn, text.cy > height ? "taller than its label" : ""};
    }
    case TextKind::kCheckBox: {
      const SIZE text = Drawn(control, width, DT_SINGLELINE);
      const int needed = AtScreenDensity(control, 13) + text.cx;
      const int top = place.top + (height - text.cy) / 2;
      return {RECT{place.left, top, place.left + needed, top + text.cy}, needed > width ? "wider than its box" : ""};
    }
    case TextKind::kButton:
      // The default outline, the 3-D frame and the caption's inset take 6 pixels either side.
      return {place, Drawn(control, width, DT_SINGLELINE).cx + 2 * (6 + 2) > width ? "no room in its button" : ""};
    default:
      return {place, {}};
  }
}

// The part of `control`'s text that is seen: where it is drawn inside its place.
RECT Seen(HWND control, TextKind kind, const RECT& place) {
  const RECT drawn = TextIn(control, kind, place).drawn;
  RECT seen{};
  IntersectRect(&seen, &drawn, &place);
  return seen;
}

bool Holds(const RECT& outer, const RECT& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

}  // namespace

std::vector<std::string> TextsNotSeenWhole(HWND dialog) {
  std::vector<HWND> shown;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (IsWindowVisible(child)) shown.push_back(child);
  }
  RECT client{};
  GetClientRect(dialog, &client);
  std::vector<std::string> cut;
  for (const HWND control : shown) {
    const TextKind kind = KindOf(control);
    if (kind == TextKind::kNone || kind == TextKind::kFrame) continue;
    const RECT place = PlaceIn(dialog, control);
    TextPlace text = TextIn(control, kind, place);
    if (!Holds(client, place)) text.cut = "outside the window";
    const RECT seen = Seen(control, kind, place);
    for (const HWND other : shown) {
      const RECT otherPlace = PlaceIn(dialog, other);
      const RECT otherSeen = Seen(other, KindOf(other), otherPlace);
      RECT overlap{};
      if (other == control || !IntersectRect(&overlap, &seen, &otherSeen)) continue;
      if (KindOf(other) == TextKind::kFrame && Holds(otherPlace, place)) continue;
      text.cut = "over " +
                 (GetWindowTextLengthW(other) > 0 ? TextOf(other) : "control " + std::to_string(GetDlgCtrlID(other)));
    }
    if (!text.cut.empty()) cut.push_back(TextOf(control) + " (" + text.cut + ")");
  }
  return cut;
}

HWND WaitForMessageBox(const std::string& caption, DWORD millis) {
  Search search{Wide(caption), true, nullptr};
  return FindOwnWindow(search, millis);
}

std::string MessageBoxText(HWND box) {
  std::string text;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t windowClass[64] = {};
    GetClassNameW(child, windowClass, 64);
    if (lstrcmpiW(windowClass, L"Static") == 0 && GetWindowTextLengthW(child) > 0) text += TextOf(child);
  }
  return text;
}

std::string AnswerMessageBox(const std::string& caption, int answer, DWORD millis) {
  const HWND box = WaitForMessageBox(caption, millis);
  if (box == nullptr) return {};
  const std::string text = MessageBoxText(box);
  PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
  WaitUntil([&] { return !IsWindow(box); }, 5000);
  return text;
}

void SaveScreenshot(HWND window, const std::string& name) {
  const char* folder = std::getenv("QV3_SCREENSHOTS");
  if (folder == nullptr || *folder == '\0') return;
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  Sleep(300);
  RECT frame{};
  GetWindowRect(window, &frame);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const HDC screen = GetDC(nullptr);
  const HDC drawn = CreateCompatibleDC(screen);
  const HBITMAP picture = CreateCompatibleBitmap(screen, width, height);
  const HGDIOBJ previous = SelectObject(drawn, picture);
  // Copied from the screen, so anything lying over the window is in the picture too.
  BitBlt(drawn, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
  // GetDIBits needs the bitmap selected into no device context.
  SelectObject(drawn, previous);
  BITMAPINFOHEADER head{};
  head.biSize = sizeof head;
  head.biWidth = width;
  head.biHeight = height;
  head.biPlanes = 1;
  head.biBitCount = 24;
  head.biCompression = BI_RGB;
  // Bitmap rows are padded to a multiple of 4 bytes: a width of 101 needs 303 bytes and takes 304.
  const size_t rowBytes = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  std::vector<unsigned char> pixels(rowBytes * static_cast<size_t>(height));
  GetDIBits(drawn, picture, 0, static_cast<UINT>(height), pixels.data(), reinterpret_cast<BITMAPINFO*>(&head),
            DIB_RGB_COLORS);
  BITMAPFILEHEADER file{};
  file.bfType = 0x4d42;
  file.bfOffBits = sizeof file + sizeof head;
  file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
  const std::string path = std::string(folder) + "\\" + name + ".bmp";
  if (FILE* out = std::fopen(path.c_str(), "wb")) {
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&head, sizeof head, 1, out);
    std::fwrite(pixels.data(), 1, pixels.size(), out);
    std::fclose(out);
  }
  DeleteObject(picture);
  DeleteDC(drawn);
  ReleaseDC(nullptr, screen);
}

namespace {

BOOL CALLBACK Close(HWND window, LPARAM) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == GetCurrentProcessId() && IsWindowVisible(window)) PostMessageW(window, WM_CLOSE, 0, 0);
  return TRUE;
}

}  // namespace

Driver::Driver(std::function<void()> drive)
    : thread_([this, drive = std::move(drive)] {
        drive();
        // Repeated every half second, since closing one window may bring up another.
        while (!dialogsEnded_) {
          Sleep(500);
          if (!dialogsEnded_) EnumWindows(Close, 0);
        }
      }) {}

Driver::~Driver() {
  // Set before the join, which would otherwise wait on the closing loop forever. The join also
  // waits for the script itself to return.
  dialogsEnded_ = true;
  thread_.join();
}
