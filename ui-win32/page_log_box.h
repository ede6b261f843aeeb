// The Win32 log window (log_box.h) as the pages' logic drives it (PageLog).
#pragma once

#include "ui-win32/log_box.h"
#include "wizard/page_log.h"

class PageLogBox final : public PageLog {
 public:
  /// Takes the edit control of a window just made.
  void Attach(HWND edit) { box_.Attach(edit); }

  void Append(std::string_view bytes) override { box_.Append(bytes); }
  void Finish() override { box_.Finish(); }
  void SetLog(std::string_view bytes) override { box_.SetLog(bytes); }
  bool ScrollToLine(const std::u16string& text, int occurrence) override { return box_.ScrollToLine(text, occurrence); }
  bool AtEnd() const override { return box_.AtEnd(); }
  void ShowEnd() override { box_.ShowEnd(); }
  const std::string& bytes() const override { return box_.bytes(); }

 private:
  LogBox box_;
};
