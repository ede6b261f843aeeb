// The log's bytes as the window reads them, whole and in chunks cut anywhere.
#include "wizard/log_text.h"

#include <gtest/gtest.h>

#include <string>

#include "wire/result_codes.h"

namespace {

std::u16string Shown(const std::string& bytes) { return LogDisplayText(bytes); }

// The display of `bytes` read in two chunks cut at `cut`.
std::u16string ShownInTwo(const std::string& bytes, size_t cut) {
  LogTextReader reader;
  std::u16string text = reader.Read(std::string_view(bytes).substr(0, cut));
  text += reader.Read(std::string_view(bytes).substr(cut));
  return text + reader.Finish();
}

TEST(LogText, ReadsEachKindOfByte) {
  const struct {
    std::string bytes;
    std::u16string shown;
  } cases[] = {
      {"a\r\r\nb\r\nc\nd", u"a\nb\nc\nd"},  // CR CR LF, CR LF and LF are one line break each
      {"a\rb\r\r\r\nc", u"a\nb\n\nc"},      // a CR of its own breaks a line too
      {"end\r\r", u"end\n\n"},
      {std::string("\r\r\n") + kResultLabel + "10061\r\r\n", u"\n回傳錯誤: 10061\n"},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\xA7", u"café € 📧"},
      // Bytes that are no UTF-8 read as Windows-1252, and the characters around them stay.
      {"caf\xE9 \x80 \xC3(", u"café € Ã("},
      {"\xC0\x80|\xED\xA0\x80|\xF4\x90\x80\x80|\xE2\x82", u"À€|í\u00A0€|ô\u0090€€|â‚"},
      {"\xA6\x5E\xB6\xC7 half a label", u"¦^¶Ç half a label"},
      {"\x81\x8D\x9F", u"\u0081\u008D\u0178"},
  };
  for (const auto& c : cases) EXPECT_EQ(Shown(c.bytes), c.shown) << c.bytes;
}

TEST(LogText, ChunksCutAnywhereReadAsTheWhole) {
  const std::string log = std::string("start testing ipconfig\r\n \r\n\xC3\xA9t\xC3\xA9\r\r\n") + kResultLabel +
                          "0\r\r\nUpload \xE2\x82\xAC\xF0\x9F\x93\xA7 \xE9\xC3\r\r\r\n\xA6\x5E.\r";
  const std::u16string whole = Shown(log);
  for (size_t cut = 0; cut <= log.size(); ++cut) EXPECT_EQ(ShownInTwo(log, cut), whole) << "cut at " << cut;
}

TEST(LogText, HoldsBackOnlyWhatTheNextChunkMayComplete) {
  LogTextReader reader;
  EXPECT_EQ(reader.Read("line\r\r"), u"line");
  EXPECT_EQ(reader.Read("\nnext \xE2\x82"), u"\nnext ");
  EXPECT_EQ(reader.Read(std::string("\xAC").append(kResultLabel, 4)), u"€");
  EXPECT_EQ(reader.Read("x"), u"¦^¶Çx");
  EXPECT_EQ(reader.Read("\xF0\x9F"), u"");
  EXPECT_EQ(reader.Finish(), u"ðŸ");
  EXPECT_EQ(reader.Finish(), u"");
}

}  // namespace
