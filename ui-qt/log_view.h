// The log window: a read-only, fixed-width text box that shows the log's bytes as they
// arrive and keeps them exactly as they came, for the result file and the upload page; the
// pages' logic drives it as their log (PageLog).
#pragma once

#include <QPlainTextEdit>
#include <QTimer>
#include <string>
#include <string_view>

#include "wizard/log_text.h"
#include "wizard/page_log.h"

class LogView : public QPlainTextEdit, public PageLog {
 public:
  explicit LogView(QWidget* parent = nullptr);

  /// Adds `bytes` at the end. What arrives within a frame's time is shown at once, so that
  /// a fast run costs one layout and one paint per frame, not per chunk; a line of more than
  /// 2048 characters is shown in pieces of that length. The view follows
  /// the end unless the user has scrolled away from it; the user's selection stays.
  void Append(std::string_view bytes) override;
  /// The log has ended: reads what is still held back of the last chunk and shows what waits,
  /// a frame's worth at once and the rest frame by frame.
  void Finish() override;
  /// Shows the whole log `bytes` in place of what was there: its beginning at once, the rest
  /// frame by frame.
  void SetLog(std::string_view bytes) override;

  /// Scrolls the view so that the `occurrence`th (from 0) line that begins with `text` is at
  /// its top, and selects that line's start; false when the view shows no such line yet.
  bool ScrollToLine(const std::u16string& text, int occurrence) override;

  /// Whether the view follows the end: the user has not scrolled away from it.
  bool AtEnd() const override;
  /// Scrolls the view to the end.
  void ShowEnd() override;

  /// The log's bytes exactly as they arrived.
  const std::string& bytes() const override { return bytes_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Shows up to `most` characters of what waits, the rest in the next frame.
  void ShowPending(qsizetype most);
  // `text` with a line break wherever a line grows too long to show as one.
  QString InPieces(const QString& text);

  std::string bytes_;
  LogTextReader reader_;
  QString pending_;           // read, not yet shown
  bool followEnd_ = true;     // the view goes with the end while the user leaves it there
  qsizetype lineLength_ = 0;  // characters of the last line shown
  QTimer frame_;
};
