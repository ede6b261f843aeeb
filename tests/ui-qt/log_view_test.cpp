// The log window: what it shows, what it keeps, and where it keeps the view.
#include "ui-qt/log_view.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextCursor>
#include <string>

#include "tests/ui-qt/qstring_print.h"
#include "tests/ui-qt/support/modal_driver.h"
#include "wire/result_codes.h"

namespace {

// Feeds raw log bytes to a LogView and checks three things: the bytes it keeps, the text it shows
// and where its scroll bar stands. Append takes chunks that become visible later, while Finish
// ends the stream, shows what the reader held back and can still leave a long backlog to be drawn
// over later frames. SetLog replaces the whole log in one call. The tests therefore call Finish
// before reading the text, or wait in WaitUntil while the event loop draws the rest.
class LogViewTest : public testing::Test {
 protected:
  void SetUp() override {
    view_.resize(400, 200);
    view_.show();
  }
  // Appends `count` lines and shows them.
  void AppendLines(int count) {
    for (int i = 0; i < count; ++i) view_.Append("line " + std::to_string(i) + "\r\r\n");
    view_.Finish();
  }
  QScrollBar& bar() { return *view_.verticalScrollBar(); }

  LogView view_;
};

TEST_F(LogViewTest, KeepsTheBytesAndShowsTheirReading) {
  // The cuts fall inside the label, inside a CR CR LF and between the two bytes of the last é. The
  // lone E9 before a blank is no UTF-8 and reads as é by itself, and the final CR becomes a line
  // break once Finish shows that no LF follows.
  const std::string chunks[] = {"\r\r\n", std::string(kResultLabel).substr(0, 3),
                                std::string(kResultLabel).substr(3) + "90003\r", "\r\ncaf\xE9 \xC3", "\xA9\r"};
  std::string all;
  for (const std::string& chunk : chunks) {
    view_.Append(chunk);
    all += chunk;
  }
  view_.Finish();
  EXPECT_EQ(view_.bytes(), all);
  EXPECT_EQ(view_.toPlainText(), QString::fromUtf8("\n回傳錯誤: 90003\ncafé é\n"));
  EXPECT_TRUE(view_.isReadOnly());
  EXPECT_EQ(view_.lineWrapMode(), QPlainTextEdit::NoWrap);
}

TEST_F(LogViewTest, FollowsTheEndUnlessTheUserScrolledAway) {
  AppendLines(200);
  ASSERT_GT(bar().maximum(), 0);
  EXPECT_EQ(bar().value(), bar().maximum());
  bar().setValue(10);
  AppendLines(50);
  EXPECT_EQ(bar().value(), 10);
  // Going back to the bottom by hand turns the following on again, so the next lines move the
  // view.
  bar().setValue(bar().maximum());
  AppendLines(50);
  EXPECT_EQ(bar().value(), bar().maximum());
  // 200 + 50 + 50 lines, each ended by a break, plus the empty block after the last break.
  EXPECT_EQ(view_.document()->blockCount(), 301);
}

// The view shrinks when the verdicts come below it at the run's end.
TEST_F(LogViewTest, KeepsShowingTheEndWhenItShrinks) {
  AppendLines(200);
  view_.resize(400, 100);
  EXPECT_EQ(bar().value(), bar().maximum());
  bar().setValue(10);
  view_.resize(400, 60);
  EXPECT_EQ(bar().value(), 10);
}

TEST_F(LogViewTest, TheUsersSelectionStaysWhileTextArrives) {
  AppendLines(5);
  QTextCursor selection = view_.textCursor();
  selection.setPosition(0);
  selection.setPosition(6, QTextCursor::KeepAnchor);
  view_.setTextCursor(selection);
  AppendLines(5);
  EXPECT_EQ(view_.textCursor().selectedText(), "line 0");
}

TEST_F(LogViewTest, ShowsWhatArrivesWithinAFrameTogether) {
  view_.Append("one\r\r\n");
  view_.Append("two\r\r");
  // Append alone draws nothing; the text comes with the event loop that WaitUntil runs.
  EXPECT_EQ(view_.toPlainText(), "");
  EXPECT_TRUE(WaitUntil([&] { return !view_.toPlainText().isEmpty(); }));
  EXPECT_EQ(view_.toPlainText(), "one\ntwo");
  // The two CRs held back from "two" join this LF as one break, not three.
  view_.Append("\n");
  view_.Finish();
  EXPECT_EQ(view_.toPlainText(), QString("one\ntwo\n"));
}

TEST_F(LogViewTest, AVeryLongLineIsShownInPiecesAndKeptWhole) {
  const std::string dots(5000, '.');
  for (size_t at = 0; at < dots.size(); at += 1000) view_.Append(std::string_view(dots).substr(at, 1000));
  view_.Append("\xF0\x9F\x93\xA7 end\r\r\nnext line\r\r\n");
  view_.Finish();
  EXPECT_EQ(view_.bytes(), dots + "\xF0\x9F\x93\xA7 end\r\r\nnext line\r\r\n");
  // 5000 dots split as 2048 + 2048 + 904. The breaks between the pieces exist in the display
  // alone, so bytes() has none of them.
  EXPECT_EQ(view_.toPlainText(), QString(2048, '.') + "\n" + QString(2048, '.') + "\n" + QString(904, '.') +
                                     QString::fromUtf8("📧 end\nnext line\n"));
}

TEST_F(LogViewTest, ALogThatEndsBeforeItIsShownGoesOnFrameByFrame) {
  // A fast run's chunks all arrive, and the run ends, long before a frame has shown them.
  std::string log;
  for (int i = 0; log.size() < 1'500'000; ++i) log += "line " + std::to_string(i) + "\r\r\n";
  for (size_t at = 0; at < log.size(); at += 1022) view_.Append(std::string_view(log).substr(at, 1022));
  view_.Finish();
  const QString shown = QString::fromStdU16String(LogDisplayText(log));
  EXPECT_LT(view_.document()->characterCount(), shown.size());
  // The document counts one character more than its text, for the end of its last block.
  EXPECT_TRUE(WaitUntil([&] { return view_.document()->characterCount() == shown.size() + 1; }, 30000));
  EXPECT_EQ(view_.toPlainText(), shown);
  EXPECT_EQ(bar().value(), bar().maximum());
  EXPECT_EQ(view_.bytes(), log);
}

TEST_F(LogViewTest, SetLogReplacesWhatWasShown) {
  AppendLines(3);
  view_.SetLog("one\r\r\ntwo\xE9");
  // The earlier lines are gone from the bytes too. The closing E9 could begin a longer UTF-8
  // character, but a log given whole has no next chunk, so it shows without a call to Finish.
  EXPECT_EQ(view_.bytes(), "one\r\r\ntwo\xE9");
  EXPECT_EQ(view_.toPlainText(), QString::fromUtf8("one\ntwo\u00E9"));
}

TEST_F(LogViewTest, ALongLogGivenWholeShowsItsBeginningAtOnceAndTheRestSoon) {
  std::string log;
  for (int i = 0; log.size() < 1'500'000; ++i) log += "line " + std::to_string(i) + " \xF0\x9F\x93\xA7\r\r\n";
  view_.SetLog(log);
  EXPECT_TRUE(view_.toPlainText().startsWith(QString::fromUtf8("line 0 📧\nline 1 📧\n")));
  const QString shown = QString::fromStdU16String(LogDisplayText(log));
  EXPECT_LT(view_.document()->characterCount(), shown.size());
  // A log set whole is read from its top, unlike an appended one, and the view must still be there
  // after the remaining text has arrived.
  EXPECT_EQ(view_.verticalScrollBar()->value(), 0);
  EXPECT_TRUE(WaitUntil([&] { return view_.document()->characterCount() == shown.size() + 1; }, 30000));
  EXPECT_EQ(view_.toPlainText(), shown);
  EXPECT_EQ(view_.verticalScrollBar()->value(), 0);
  EXPECT_EQ(view_.bytes(), log);
}

}  // namespace
