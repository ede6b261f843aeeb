#include "ui-qt/log_view.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

namespace {

// Text that arrives within this time is shown together.
constexpr int kFrameMillis = 40;
// At most this much text goes in per frame (a log shown whole, a burst): a few
// milliseconds' work.
constexpr qsizetype kFrameCharacters = 256 * 1024;
// A longer line is shown in pieces of this length: the text box lays a line out anew
// whenever text is added to it, so a line of dots or binary junk that grows with every chunk
// would cost more and more.
constexpr qsizetype kLongestLine = 2048;

// The display text as the text box takes it.
QString Shown(const std::u16string& text) { return QString::fromStdU16String(text); }

}  // namespace

LogView::LogView(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setUndoRedoEnabled(false);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Read-only, but the log can still be selected and read with the keys.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  frame_.setSingleShot(true);
  frame_.setInterval(kFrameMillis);
  connect(&frame_, &QTimer::timeout, this, [this] { ShowPending(kFrameCharacters); });
}

void LogView::Append(std::string_view bytes) {
  bytes_.append(bytes);
  pending_ += Shown(reader_.Read(bytes));
  if (!pending_.isEmpty() && !frame_.isActive()) frame_.start();
}

void LogView::Finish() {
  pending_ += Shown(reader_.Finish());
  // A fast run ends long before the window has shown its output: the rest still goes in
  // frame by frame.
  ShowPending(kFrameCharacters);
}

void LogView::SetLog(std::string_view bytes) {
  frame_.stop();
  clear();
  lineLength_ = 0;
  reader_ = LogTextReader();
  bytes_.assign(bytes);
  pending_ = Shown(LogDisplayText(bytes));
  // A log given whole is read from its beginning.
  followEnd_ = false;
  ShowPending(kFrameCharacters);
}

void LogView::ShowPending(qsizetype most) {
  frame_.stop();
  if (pending_.isEmpty()) return;
  qsizetype count = std::min(most, pending_.size());
  // A character beyond the BMP stays whole.
  if (count < pending_.size() && pending_[count - 1].isHighSurrogate()) ++count;
  const bool followingEnd = AtEnd();
  // A cursor of its own, so that the user's caret and selection stay where they are.
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  end.insertText(InPieces(pending_.left(count)));
  pending_.remove(0, count);
  if (followingEnd) ShowEnd();
  // The rest of a long text goes in frame by frame, the window answering in between.
  if (!pending_.isEmpty()) frame_.start();
}

void LogView::resizeEvent(QResizeEvent* event) {
  const bool followingEnd = AtEnd();
  QPlainTextEdit::resizeEvent(event);
  // A view at the end stays there as it shrinks, as when the verdicts come below it.
  if (followingEnd) ShowEnd();
}

bool LogView::AtEnd() const {
  const QScrollBar* bar = verticalScrollBar();
  return followEnd_ && bar->value() == bar->maximum();
}

void LogView::ShowEnd() {
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(bar->maximum());
}

bool LogView::ScrollToLine(const std::u16string& line, int occurrence) {
  const QString text = Shown(line);
  QTextCursor found(document());
  for (int seen = 0;; ++seen) {
    do {
      found = document()->find(text, found);
    } while (!found.isNull() && found.selectionStart() != found.block().position());
    if (found.isNull()) return false;
    if (seen == occurrence) break;
  }
  // The user chose a place: the view no longer follows the end.
  followEnd_ = false;
  QScrollBar* bar = verticalScrollBar();
  bar->setValue(std::min(found.blockNumber(), bar->maximum()));
  found.setPosition(found.selectionStart());
  setTextCursor(found);
  return true;
}

QString LogView::InPieces(const QString& text) {
  QString pieces;
  pieces.reserve(text.size());
  for (const QChar c : text) {
    if (c == u'\n') {
      lineLength_ = -1;
    } else if (lineLength_ >= kLongestLine && !c.isLowSurrogate()) {
      pieces += u'\n';
      lineLength_ = 0;
    }
    pieces += c;
    ++lineLength_;
  }
  return pieces;
}
