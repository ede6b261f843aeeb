// The log window of the Win32 face: a read-only multi-line edit control in a fixed-width
// font that shows the log's bytes as they arrive, read for display by the shared reading
// (wizard/log_text.h: UTF-8, the result label's Chinese text, Windows-1252, one break per
// CR CR LF or CR LF), and keeps the bytes exactly as they came, for the result file and the
// upload page. The view follows the end unless the user has scrolled away from it. The
// pages' logic drives it as their log (PageLog).
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "wizard/log_text.h"
#include "wizard/page_log.h"

class LogBox final : public PageLog {
 public:
  LogBox() = default;
  ~LogBox() override;
  LogBox(const LogBox&) = delete;
  LogBox& operator=(const LogBox&) = delete;

  /// Takes the edit control of a window just made: its font, no limit to its text.
  void Attach(HWND edit);

  /// Adds `bytes` at the end.
  void Append(std::string_view bytes) override;
  /// The log has ended: shows what is still held back of the last chunk.
  void Finish() override;
  /// Shows the whole log `bytes` in place of what was there, from its beginning: the first
  /// piece at once, the rest a piece per timer tick, so that a long log does not hold the
  /// window (the edit control's every change costs time in proportion to its text). For a
  /// box that is neither appended to nor scrolled by ScrollToLine.
  void SetLog(std::string_view bytes) override;
  /// Brings the line that begins with `text` (the display text), its `occurrence`-th from
  /// 0, to the top of the view, the caret at its start; false when there is none.
  bool ScrollToLine(const std::u16string& text, int occurrence) override;

  /// Whether the view shows the log's end (the user has not scrolled away from it).
  bool AtEnd() const override;
  /// Brings the log's end into view, the caret there.
  void ShowEnd() override;

  /// The log's bytes exactly as they arrived.
  const std::string& bytes() const override { return bytes_; }

  /// Whether SetLog's text is shown whole.
  bool Filled() const { return filled_ == unfilled_.size(); }

 private:
  void Show(const std::u16string& text);
  /// Puts `text` at the end, the view and the selection staying where they are.
  void AddAtEnd(const std::wstring& text);
  /// Shows the next pieces of SetLog's text for one turn; the timer goes once all is shown.
  void FillTurn();
  static void CALLBACK FillTick(HWND edit, UINT message, UINT_PTR self, DWORD time);
  void StopFilling();

  HWND edit_ = nullptr;
  HFONT font_ = nullptr;
  std::string bytes_;
  LogTextReader reader_;
  std::wstring unfilled_;  // SetLog's text in the edit control's form
  size_t filled_ = 0;      // how much of it is shown
};
