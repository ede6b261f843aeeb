#include "tests/ui-win32/dialog_driver.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ui-win32/wide_text.h"

bool WaitUntil(const std::function<bool()>& done, DWORD millis) {
  const ULONGLONG end = GetTickCount64() + millis;
  for (;;) {
    if (done()) return true;
    if (GetTickCount64() >= end) return false;
    Sleep(20);
  }
}

namespace {

struct Search {
  std::wstring caption;
  bool owned;  // a message box or the About box over a page, not a page
  HWND not_;
  HWND found = nullptr;
};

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

std::string TextOf(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Utf8(text);
}

std::string ControlText(HWND dialog, int id) { return TextOf(GetDlgItem(dialog, id)); }

void TypeInto(HWND dialog, int id, const std::string& text) {
  SendMessageW(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(Wide(text).c_str()));
}

void Press(HWND dialog, int id) {
  const HWND button = GetDlgItem(dialog, id);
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
  BitBlt(drawn, 0, 0, width, height, screen, frame.left, frame.top, SRCCOPY);
  SelectObject(drawn, previous);
  BITMAPINFOHEADER head{};
  head.biSize = sizeof head;
  head.biWidth = width;
  head.biHeight = height;
  head.biPlanes = 1;
  head.biBitCount = 24;
  head.biCompression = BI_RGB;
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
        while (!dialogsEnded_) {
          Sleep(500);
          if (!dialogsEnded_) EnumWindows(Close, 0);
        }
      }) {}

Driver::~Driver() {
  dialogsEnded_ = true;
  thread_.join();
}
