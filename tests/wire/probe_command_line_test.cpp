// The probe mode's command line: the case table, the one reader, the one writer, and the
// fields' limits.
#include "wire/probe_command_line.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/process.h"

namespace {

// Only the beginning of the word has to match, in the case it is written in: "SMTPX" and "SMTPS"
// both find entry 1, while "SMT" is too short and "smtp" differs in case. A word that fits no
// entry gives -1.
TEST(FindCase, MatchesTheNameOverItsMatchLength) {
  const struct {
    const char* word;
    int index;
  } cases[] = {
      {"DNS", 0},  {"DNS1", 0},  {"SMTP", 1}, {"SMTPX", 1}, {"SMTPS", 1}, {"GETF", 9},
      {"TRTR", 8}, {"smtp", -1}, {"SMT", -1}, {"ZZZ", -1},  {"", -1},     {"TCRT", -1},
  };
  for (const auto& c : cases) EXPECT_EQ(FindCase(c.word), c.index) << c.word;
}

// For lines that have to be accepted: the result is unwrapped without a check, so lines that
// should yield none are tested on ReadProbeCommandLine itself.
ProbeOptions Read(const std::vector<std::string>& words) { return ReadProbeCommandLine(words).value().options; }

TEST(ReadProbeCommandLine, ScansPairsAndSkipsOtherWordsOneByOne) {
  // "-x" is no option, so the reader moves on by one word and not by two. It then skips "v" in the
  // same way and meets "-host" at the right place.
  ProbeOptions o = Read({"qv3nd", "-case", "HTTP", "-x", "v", "-host", "h"});
  EXPECT_STREQ(o.host, "h");
  EXPECT_EQ(o.port, 80);
  EXPECT_STREQ(o.url, "/");

  // A known option takes the next word whatever it looks like. The first "-host" becomes the user,
  // and the second one starts a new pair with "h".
  o = Read({"qv3nd", "-case", "HTTP", "-user", "-host", "-host", "h"});
  EXPECT_STREQ(o.user, "-host");
  EXPECT_STREQ(o.host, "h");

  // When an option is repeated, the later value replaces the earlier one.
  o = Read({"qv3nd", "-case", "HTTP", "-host", "a", "-host", "b", "-port"});
  EXPECT_STREQ(o.host, "b");
  EXPECT_EQ(o.port, 80);  // an option word in the last position is ignored
}

TEST(ReadProbeCommandLine, BuildsTheAddressWhenNoEmailIsGiven) {
  EXPECT_STREQ(Read({"qv3nd", "-case", "SMTP", "-user", "joe", "-domain", "d.example"}).email, "joe@d.example");
  // User and domain are joined by "@" even when both are empty, so the address is then just "@"
  // and not an empty text.
  EXPECT_STREQ(Read({"qv3nd", "-case", "SMTP", "-host", "h"}).email, "@");
  // A given address is taken as it is; the user plays no part in it.
  EXPECT_STREQ(Read({"qv3nd", "-case", "SMTP", "-user", "joe", "-email", "x@y"}).email, "x@y");
  // A login that is a whole address already is the address.
  EXPECT_STREQ(Read({"qv3nd", "-case", "SMTP", "-user", "joe@d.example", "-domain", "d.example"}).email,
               "joe@d.example");
}

TEST(ReadProbeCommandLine, AppliesTheCaseDefaults) {
  ProbeOptions o = Read({"qv3nd", "-case", "TRTS", "-host", "h"});
  EXPECT_EQ(o.port, 80);
  EXPECT_STREQ(o.url, "/cgi-bin/qv3nd/upload");
  EXPECT_EQ(o.size, 102400);
  o = Read({"qv3nd", "-case", "TRTR", "-host", "h"});
  EXPECT_STREQ(o.url, "/qv3nd/download");
  EXPECT_EQ(o.size, 512000);
  o = Read({"qv3nd", "-case", "GETF", "-host", "h"});
  EXPECT_STREQ(o.url, "/qv3nd/qv3diag_net.conf");
  EXPECT_EQ(o.path, DefaultScriptPath());
  EXPECT_EQ(Read({"qv3nd", "-case", "POP3", "-host", "h"}).port, 110);
  EXPECT_EQ(Read({"qv3nd", "-case", "IMAP", "-host", "h"}).port, 143);
  // A default only fills in for an option that was not given, so 2525 stays.
  EXPECT_EQ(Read({"qv3nd", "-case", "SMTP", "-host", "h", "-port", "2525"}).port, 2525);
}

TEST(ReadProbeCommandLine, ReadsNumbersAndCutsLongTexts) {
  const struct {
    const char* text;
    int32_t value;
  } numbers[] = {
      {"abc", 0},
      {"  -12x", -12},
      {"+7", 7},
      {"", 0},
      {" \t-", 0},
      {"0000000000000000000000042", 42},
      {"2147483647", INT32_MAX},
      {"2147483648", INT32_MAX},
      {"4294967297", INT32_MAX},  // would wrap to 1
      {"99999999999999999999999", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-2147483649", INT32_MIN},
      {"-99999999999999999999999", INT32_MIN},
  };
  // Both number fields read by the same rules: leading blanks and a sign are accepted, reading
  // stops at the first other character, and too large a value stays at the int32_t limit instead
  // of wrapping. An empty value counts as given, so the port becomes 0 and not the default 80. The
  // port is not held to the range of real ports here.
  for (const auto& n : numbers) {
    EXPECT_EQ(Read({"qv3nd", "-case", "HTTP", "-port", n.text}).port, n.value) << n.text;
    EXPECT_EQ(Read({"qv3nd", "-case", "TRTR", "-size", n.text}).size, n.value) << n.text;
  }
  const std::string longPass(100, 'p');
  // The excess is dropped without an error: of 100 characters the first 63 remain, which is the
  // limit FitsField reports for the password. A caller that must not lose characters has to ask
  // FitsField first.
  EXPECT_EQ(std::string(Read({"qv3nd", "-case", "POP3", "-pass", longPass}).pass), std::string(63, 'p'));
}

TEST(ReadProbeCommandLine, IsNoneWithoutTheProbeModesWords) {
  // A probe line needs "-case" as its second word, spelled exactly so, then a known case name and
  // at least one word more. The third line shows that "-case" further along does not count.
  const std::vector<std::vector<std::string>> lines = {
      {"qv3nd", "-case", "HTTP"},  // no word after the case name
      {"qv3nd", "-Case", "HTTP", "-host", "h"},
      {"qv3nd", "-batch", "-case", "HTTP", "-host", "h"},
      {"qv3nd", "-case", "http", "-host", "h"},
      {"qv3nd", "-case", "ZZZ", "-host", "h"},
  };
  for (const auto& words : lines) EXPECT_FALSE(ReadProbeCommandLine(words)) << words[1] << " " << words[2];
}

TEST(ReadProbeCommandLine, TellsTheOptionsItTook) {
  const auto given = [](const std::vector<std::string>& words, ProbeOption option) {
    // The set of given options is indexed by the enum's numeric value, so each option has its own
    // bit there.
    return ReadProbeCommandLine(words).value().given.test(static_cast<size_t>(option));
  };
  EXPECT_TRUE(given({"qv3nd", "-case", "SMTP", "-host", "h", "-path", "/x"}, ProbeOption::kPath));
  EXPECT_FALSE(given({"qv3nd", "-case", "SMTP", "-host", "h"}, ProbeOption::kPath));
  // A "-path" that is another option's value, or that has no value, sets no path.
  EXPECT_FALSE(given({"qv3nd", "-case", "SMTP", "-user", "-path", "-host", "h"}, ProbeOption::kPath));
  // Without a value the word is ignored, just as "-port" in the last position is above, and its
  // bit stays clear.
  EXPECT_FALSE(given({"qv3nd", "-case", "SMTP", "-host", "h", "-path"}, ProbeOption::kPath));
  // The case's defaults are no option of the line.
  EXPECT_FALSE(given({"qv3nd", "-case", "GETF", "-host", "h"}, ProbeOption::kPath));
}

TEST(WriteProbeCommandLine, WritesEachValueAsOneWord) {
  EXPECT_EQ(WriteProbeCommandLine(
                "$conntest", kSmtp,
                {{ProbeOption::kUser, "$userid"}, {ProbeOption::kPass, "$pass"}, {ProbeOption::kDomain, "$domain"}}),
            "$conntest -case SMTP -user $userid -pass $pass -domain $domain");
  EXPECT_EQ(WriteProbeCommandLine("$conntest", kHttp, {}), "$conntest -case HTTP");
  // Quotes go around a value with a blank, around an empty one, which would otherwise vanish from
  // the line, and here also around the path, although qv3diag.out has no blank. Quotes inside a
  // value get a backslash, and the plain 25 stays bare.
  EXPECT_EQ(WriteProbeCommandLine("/opt/my tools/qv3nd", kSmtp,
                                  {{ProbeOption::kPass, "my \"secret\""},
                                   {ProbeOption::kEmail, ""},
                                   {ProbeOption::kPort, "25"},
                                   {ProbeOption::kPath, "qv3diag.out"}}),
            "\"/opt/my tools/qv3nd\" -case SMTP -pass \"my \\\"secret\\\"\" -email \"\" -port 25 -path "
            "\"qv3diag.out\"");
}

TEST(WriteProbeCommandLine, IsReadBackAsWritten) {
  // The values are chosen to be hard to split again: inner quotes, a tab, and backslashes at the
  // end of a value, where one left single would turn the closing quote into a part of the text.
  const std::vector<ProbeArgument> arguments = {
      {ProbeOption::kUser, "joe"},       {ProbeOption::kPass, "a \"b\" c\\"}, {ProbeOption::kDomain, "d\te"},
      {ProbeOption::kHost, "h"},         {ProbeOption::kPort, "2525"},        {ProbeOption::kEmail, "x@y"},
      {ProbeOption::kPath, "C:\\a b\\"},
  };
  const std::string line = WriteProbeCommandLine("C:\\Program Files\\qv3nd.exe", kSmtp, arguments);
  // The line goes through the platform's own splitting, so writer, splitter and reader have to
  // agree on the quoting rules; a change in one of them shows up here.
  const std::vector<std::string> words = platform::SplitCommandLine(line);
  ASSERT_EQ(words[0], "C:\\Program Files\\qv3nd.exe");
  const ProbeCommand read = ReadProbeCommandLine(words).value();
  EXPECT_EQ(kCaseTable[read.caseIndex].kind, kSmtp);
  EXPECT_STREQ(read.options.user, "joe");
  EXPECT_STREQ(read.options.pass, "a \"b\" c\\");
  EXPECT_STREQ(read.options.domain, "d\te");
  EXPECT_STREQ(read.options.host, "h");
  EXPECT_EQ(read.options.port, 2525);
  // User and domain are given as well, so this also shows that the written address wins over the
  // one built from them.
  EXPECT_STREQ(read.options.email, "x@y");
  EXPECT_STREQ(read.options.path, "C:\\a b\\");
}

TEST(FitsField, TakesWhatTheFieldHoldsWhole) {
  const struct {
    ProbeOption option;
    size_t limit;
  } fields[] = {
      {ProbeOption::kUser, 63},
      {ProbeOption::kPass, 63},
      {ProbeOption::kDomain, 127},
      {ProbeOption::kHost, 127},
      {ProbeOption::kEmail, 255},
      {ProbeOption::kUrl, 511},
      {ProbeOption::kPath, platform::kMaxPathLength - 1},  // 259 on Windows
  };
  // Each text field is tried at its limit and one character beyond, for instance 63 and 64 for the
  // user, so a limit that is off by one in either direction fails.
  for (const auto& f : fields) {
    EXPECT_TRUE(FitsField(f.option, std::string(f.limit, 'x'))) << OptionWord(f.option);
    EXPECT_FALSE(FitsField(f.option, std::string(f.limit + 1, 'x'))) << OptionWord(f.option);
  }
  // Numbers are not stored as text and so have no length limit; a thousand nines fit, and the
  // reader brings such a value down to INT32_MAX.
  EXPECT_TRUE(FitsField(ProbeOption::kPort, std::string(1000, '9')));
  EXPECT_TRUE(FitsField(ProbeOption::kSize, std::string(1000, '9')));
}

}  // namespace
