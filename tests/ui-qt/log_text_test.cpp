// The log's bytes as the window reads them, whole and in chunks cut anywhere.
#include "ui-qt/log_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/ui-qt/qstring_print.h"
#include "wire/result_codes.h"

namespace {

QString Shown(const std::string& bytes) { return LogDisplayText(bytes); }

// The display of `bytes` read in two chunks cut at `cut`.
QString ShownInTwo(const std::string& bytes, size_t cut) {
  LogTextReader reader;
  QString text = reader.Read(std::string_view(bytes).substr(0, cut));
  text += reader.Read(std::string_view(bytes).substr(cut));
  return text + reader.Finish();
}

TEST(LogText, ReadsEachKindOfByte) {
  const struct {
    std::string bytes;
    QString shown;
  } cases[] = {
      {"a\r\r\nb\r\nc\nd", "a\nb\nc\nd"},  // CR CR LF, CR LF and LF are one line break each
      {"a\rb\r\r\r\nc", "a\nb\n\nc"},      // a CR of its own breaks a line too
      {"end\r\r", "end\n\n"},
      {std::string("\r\r\n") + kResultLabel + "10061\r\r\n", QString::fromUtf8("\n回傳錯誤: 10061\n")},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xA7", QString::fromUtf8("café € 📧")},
      // Bytes that are no UTF-8 read as Windows-1252, and the characters around them stay.
      {"caf\xE9 \x80 \xC3(", QString::fromUtf8("café € Ã(")},
      {"\xC0\x80|\xED\xA0\x80|\xF4\x90\x80\x80|\xE2\x82", QString::fromUtf8("À€|í\u00A0€|ô\u0090€€|â‚")},
      {"\xA6\x5E\xB6\xC7 half a label", QString::fromUtf8("¦^¶Ç half a label")},
      {"\x81\x8D\x9F", QString::fromUtf8("\u0081\u008D\u0178")},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(c.bytes), c.shown) << c.bytes;
}

TEST(LogText, ChunksCutAnywhereReadAsTheWhole) {
  const std::string log = std::string("start testing ipconfig\r\n \r\n\xC3\xA9t\xC3\xA9\r\r\n") + kResultLabel +
                          "0\r\r\nUpload \xE2\x82\xAC\xF0\x9F\x93\xA7 \xE9\xC3\r\r\r\n\xA6\x5E.\r";
  const QString whole = Shown(log);
  for (size_t cut = 0; cut <= log.size(); ++cut) EXPECT_EQ(ShownInTwo(log, cut), whole) << "cut at " << cut;
}

TEST(LogText, HoldsBackOnlyWhatTheNextChunkMayComplete) {
  LogTextReader reader;
  EXPECT_EQ(reader.Read("line\r\r"), "line");
  EXPECT_EQ(reader.Read("\nnext \xE2\x82"), "\nnext ");
  EXPECT_EQ(reader.Read("\xAC" + std::string(kResultLabel).substr(0, 4)), QString::fromUtf8("€"));
  EXPECT_EQ(reader.Read("x"), QString::fromUtf8("¦^¶Çx"));
  EXPECT_EQ(reader.Read("\xF0\x9F"), "");
  EXPECT_EQ(reader.Finish(), QString::fromUtf8("ðŸ"));
  EXPECT_EQ(reader.Finish(), "");
}

}  // namespace
