// A page's log window as the wizard's logic fills and moves it: the test-run page's log and
// the upload page's result box. It shows the log's bytes read for display (log_text.h) and
// keeps them exactly as they came. Each face implements it for its log control.
#pragma once

#include <string>
#include <string_view>

class PageLog {
 public:
  virtual ~PageLog() = default;

  /// Adds `bytes` at the end.
  virtual void Append(std::string_view bytes) = 0;
  /// The log has ended: shows what is still held back of the last chunk.
  virtual void Finish() = 0;
  /// Shows the whole log `bytes` in place of what was there, from its beginning.
  virtual void SetLog(std::string_view bytes) = 0;
  /// Brings the `occurrence`-th (from 0) line that begins with `text` (the display text)
  /// to the top of the view, the caret at its start; false when there is none.
  virtual bool ScrollToLine(const std::u16string& text, int occurrence) = 0;
  /// Whether the view shows the log's end (the user has not scrolled away from it).
  virtual bool AtEnd() const = 0;
  /// Brings the log's end into view.
  virtual void ShowEnd() = 0;
  /// The log's bytes exactly as they arrived.
  virtual const std::string& bytes() const = 0;
};
