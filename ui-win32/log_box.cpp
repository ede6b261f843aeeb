/*
 * Shows log bytes in an edit control in two ways. Append and Finish pass them through reader_ and
 * put the text it releases at the end, while SetLog replaces everything and fills the control in
 * short timed turns from unfilled_. The raw bytes are kept apart in bytes_, untouched by the
 * conversion for display. Attach comes first: before it, Append keeps the bytes but shows nothing.
 */
#include "ui-win32/log_box.h"

#include "ui-win32/wide_text.h"

namespace {

// The display text with the edit control's line breaks, CR LF.
std::wstring EditText(const std::u16string& text) {
  std::wstring shown;
  shown.reserve(text.size() + text.size() / 32);
  for (const char16_t c : text) {
    if (c == u'\n') shown += L'\r';
    shown += static_cast<wchar_t>(c);
  }
  return shown;
}

// The fixed-width font of the log, as high as the dialog's own font.
HFONT LogFont(HWND edit) {
  LOGFONTW dialogFont{};
  const auto shown = reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0));
  // Used when the control reports no font of its own; a negative height means character height
  // without the internal leading.
  int height = -12;
  if (shown != nullptr && GetObjectW(shown, sizeof dialogFont, &dialogFont) != 0) height = dialogFont.lfHeight;
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = DEFAULT_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  font.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
  lstrcpynW(font.lfFaceName, L"Courier New", LF_FACESIZE);
  return CreateFontIndirectW(&font);
}

// SetLog's text goes in pieces of about this many characters, ended at a line's end, as
// many as one turn of kFillTurnMillis takes, one turn per timer tick: input and painting
// come in between.
constexpr size_t kFillPiece = 32 * 1024;
constexpr ULONGLONG kFillTurnMillis = 20;

}  // namespace

LogBox::~LogBox() {
  // The timer's id is this object's address, so a tick after destruction would call into freed
  // memory.
  StopFilling();
  if (font_ != nullptr) DeleteObject(font_);
}

void LogBox::Attach(HWND edit) {
  edit_ = edit;
  if (font_ == nullptr) font_ = LogFont(edit);
  SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // Zero lifts the limit to the largest possible; under the default one, EM_REPLACESEL would stop
  // adding to a long log.
  SendMessageW(edit_, EM_SETLIMITTEXT, 0, 0);
}

void LogBox::Append(std::string_view bytes) {
  bytes_.append(bytes);
  Show(reader_.Read(bytes));
}

void LogBox::Finish() { Show(reader_.Finish()); }

void LogBox::SetLog(std::string_view bytes) {
  // Ends an earlier fill first, so that its timer does not go on with the new text.
  StopFilling();
  bytes_ = std::string(bytes);
  reader_ = LogTextReader();
  unfilled_ = EditText(LogDisplayText(bytes));
  filled_ = 0;
  SetWindowTextW(edit_, L"");
  FillTurn();
  if (!Filled()) SetTimer(edit_, reinterpret_cast<UINT_PTR>(this), USER_TIMER_MINIMUM, FillTick);
}

void CALLBACK LogBox::FillTick(HWND, UINT, UINT_PTR self, DWORD) { reinterpret_cast<LogBox*>(self)->FillTurn(); }

// Pieces end just after a line feed, so a CR LF pair is never split: from 0, with the next line
// feed at 32800, the piece is 0 to 32800 and the next starts at 32801. With no line feed left, the
// rest goes whole. The clock is read only between pieces, so a turn can overrun by one piece.
void LogBox::FillTurn() {
  const ULONGLONG start = GetTickCount64();
  while (!Filled() && GetTickCount64() - start < kFillTurnMillis) {
    const size_t lineEnd = unfilled_.find(L'\n', filled_ + kFillPiece);
    const size_t end = lineEnd == std::wstring::npos ? unfilled_.size() : lineEnd + 1;
    AddAtEnd(unfilled_.substr(filled_, end - filled_));
    filled_ = end;
  }
  if (Filled()) StopFilling();
}

void LogBox::StopFilling() {
  // Text in unfilled_ is the sign that a timer may be running. Clearing it together with filled_
  // leaves Filled() true.
  if (edit_ != nullptr && !unfilled_.empty()) KillTimer(edit_, reinterpret_cast<UINT_PTR>(this));
  unfilled_.clear();
  filled_ = 0;
}

// Both texts have CR LF breaks, so an offset found here is also the control's character position.
// In the lines "ab", "xab", "ab", occurrence 1 of "ab" passes over the match inside "xab" and
// lands on the third line.
bool LogBox::ScrollToLine(const std::u16string& text, int occurrence) {
  const std::wstring shown = WindowText(edit_);
  const std::wstring wanted = EditText(text);
  size_t at = 0;
  for (int seen = 0;; ++seen, ++at) {
    // A match counts only at a line's start.
    for (;; ++at) {
      at = shown.find(wanted, at);
      if (at == std::wstring::npos || at == 0 || shown[at - 1] == L'\n') break;
    }
    if (at == std::wstring::npos) return false;
    if (seen == occurrence) break;
  }
  const auto line = static_cast<int>(SendMessageW(edit_, EM_LINEFROMCHAR, at, 0));
  const auto first = static_cast<int>(SendMessageW(edit_, EM_GETFIRSTVISIBLELINE, 0, 0));
  SendMessageW(edit_, EM_SETSEL, at, at);
  SendMessageW(edit_, EM_LINESCROLL, 0, line - first);
  return true;
}

// The last line is in view: the user has not scrolled away from the end.
bool LogBox::AtEnd() const {
  SCROLLINFO bar{};
  bar.cbSize = sizeof bar;
  bar.fMask = SIF_ALL;
  if (!GetScrollInfo(edit_, SB_VERT, &bar) || bar.nPage == 0) return true;
  // With nMax 99 and a page of 20, position 80 is the end (100 > 99) and 79 is not.
  return bar.nPos + static_cast<int>(bar.nPage) > bar.nMax;
}

void LogBox::ShowEnd() {
  const int end = GetWindowTextLengthW(edit_);
  SendMessageW(edit_, EM_SETSEL, end, end);
  SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
}

void LogBox::Show(const std::u16string& text) {
  if (text.empty() || edit_ == nullptr) return;
  const std::wstring shown = EditText(text);
  // Asked before the text goes in, because the added lines would move the end out of view.
  if (!AtEnd()) {
    // The user reads further up: the view and the selection stay where they are.
    AddAtEnd(shown);
    return;
  }
  SendMessageW(edit_, WM_SETREDRAW, FALSE, 0);
  const int length = GetWindowTextLengthW(edit_);
  SendMessageW(edit_, EM_SETSEL, length, length);
  SendMessageW(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(shown.c_str()));
  const int end = GetWindowTextLengthW(edit_);
  SendMessageW(edit_, EM_SETSEL, end, end);
  SendMessageW(edit_, WM_SETREDRAW, TRUE, 0);
  SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
  InvalidateRect(edit_, nullptr, TRUE);
}

// Inserting needs the caret at the end, which loses the user's selection and can scroll the view,
// so both are saved and put back. Offsets before the end do not change. If the first line was 40
// and is now 95, the scroll is -55. Redrawing is off meanwhile, hence the final repaint.
void LogBox::AddAtEnd(const std::wstring& text) {
  DWORD selectionStart = 0;
  DWORD selectionEnd = 0;
  SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart), reinterpret_cast<LPARAM>(&selectionEnd));
  const auto firstLine = static_cast<int>(SendMessageW(edit_, EM_GETFIRSTVISIBLELINE, 0, 0));
  SendMessageW(edit_, WM_SETREDRAW, FALSE, 0);
  const int length = GetWindowTextLengthW(edit_);
  SendMessageW(edit_, EM_SETSEL, length, length);
  SendMessageW(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
  SendMessageW(edit_, EM_SETSEL, selectionStart, selectionEnd);
  const auto nowFirst = static_cast<int>(SendMessageW(edit_, EM_GETFIRSTVISIBLELINE, 0, 0));
  SendMessageW(edit_, EM_LINESCROLL, 0, firstLine - nowFirst);
  SendMessageW(edit_, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(edit_, nullptr, TRUE);
}
