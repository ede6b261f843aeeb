#include "ui/log_view.h"

#include <QFontDatabase>
#include <QScrollBar>
#include <QTextCursor>

namespace {

// Text that arrives within this time is shown together.
constexpr int kFrameMillis = 40;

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
  connect(&frame_, &QTimer::timeout, this, &LogView::ShowPending);
}

void LogView::Append(std::string_view bytes) {
  bytes_.append(bytes);
  pending_ += reader_.Read(bytes);
  if (!pending_.isEmpty() && !frame_.isActive()) frame_.start();
}

void LogView::Finish() {
  pending_ += reader_.Finish();
  ShowPending();
}

void LogView::SetLog(std::string_view bytes) {
  frame_.stop();
  pending_.clear();
  reader_ = LogTextReader();
  bytes_.assign(bytes);
  setPlainText(LogDisplayText(bytes));
}

void LogView::ShowPending() {
  frame_.stop();
  if (pending_.isEmpty()) return;
  QScrollBar* bar = verticalScrollBar();
  const bool followingEnd = bar->value() == bar->maximum();
  // A cursor of its own, so that the user's caret and selection stay where they are.
  QTextCursor end(document());
  end.movePosition(QTextCursor::End);
  end.insertText(pending_);
  pending_.clear();
  if (followingEnd) bar->setValue(bar->maximum());
}
