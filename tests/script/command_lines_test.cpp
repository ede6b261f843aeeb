// Script commands as child command lines, and the expansion of variable names in them.
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <string>
#include <vector>

#include "script/zentrik_app.h"
#include "tests/support/console_forms.h"

namespace {

TEST(TranslateCommand, PutsThePrefixOfTheKindOneBlankAndTheArgumentText) {
  const struct {
    ProbeKind code;
    const char* argument;
    std::string line;
  } cases[] = {
      {kDns, "$smtp_server", "nslookup $smtp_server"},
      {kDns, "", "nslookup "},
      {kSmtp, "-host $smtp_server -port 25",
       "$conntest -case SMTP -user $userid -pass $pass -domain $domain -host $smtp_server -port 25"},
      {kPop3, "-host p", "$conntest -case POP3 -user $userid -pass $pass -host p"},
      {kImap, "-host i", "$conntest -case IMAP -user $userid -pass $pass -host i"},
      {kHttp, "-host $http_server", "$conntest -case HTTP -host $http_server"},
      {kPing, "h.example", std::string(kPingCommand) + "h.example"},
      {kTrcr, "h.example", std::string(kTraceCommand) + "h.example"},
      {kTrts, "-host w -size 1024000", "$conntest -case TRTS -host w -size 1024000"},
      {kTrtr, "-host w -size 3072000", "$conntest -case TRTR -host w -size 3072000"},
      {kGetf, "-host w -url /s.conf", "$conntest -case GETF -host w -url /s.conf"},
      {kHttp, " -host  h ", "$conntest -case HTTP  -host  h "},
  };
  for (const auto& c : cases) EXPECT_EQ(CZentrik_App::TranslateCommand(c.code, c.argument), c.line) << c.line;
}

struct ExpansionCase {
  std::map<std::string, std::string> variables;
  const char* command;
  const char* expanded;
};

void ExpectExpansions(const std::vector<ExpansionCase>& cases) {
  for (const ExpansionCase& c : cases) {
    CZentrik_App app("/opt/qv3nd/qv3nd", "/tmp");
    app.variables = c.variables;
    app.commands = {c.command};
    EXPECT_TRUE(app.ExpandCommands());
    EXPECT_EQ(app.commands, std::list<std::string>{c.expanded}) << c.command;
  }
}

TEST(ExpandCommands, ReplacesTheFirstOccurrenceOfEachNameInNameOrder) {
  ExpectExpansions({
      {{{"$h", "x.example"}}, "ping $h then $h", "ping x.example then $h"},
      {{{"$h", "x"}}, "ping $nohost", "ping $nohost"},
      {{{"$HOST", "upper"}, {"$host", "lower"}}, "$host $HOST", "lower upper"},
      // A value naming a later variable is expanded in turn; one naming an earlier one is not.
      {{{"$a", "$b"}, {"$b", "B"}}, "x $a", "x B"},
      {{{"$a", "A"}, {"$b", "$a"}}, "x $b", "x $a"},
      // A name that begins a longer one sorts first and is replaced inside it.
      {{{"$pass", "P"}, {"$passwd", "W"}}, "-p $passwd", "-p Pwd"},
      {{{"$h", "x"}}, "", ""},
  });
}

TEST(ExpandCommands, AValueStandingAsAWordArrivesAsExactlyThatWord) {
  ExpectExpansions({
      {{{"$e", ""}}, "a $e b", "a \"\" b"},
      {{{"$h", "a b"}}, "ping $h", "ping \"a b\""},
      {{{"$h", "a\tb\\"}}, "ping $h -c 1", "ping \"a\tb\\\\\" -c 1"},
      {{{"$h", "say \"hi\""}}, "x $h", "x \"say \\\"hi\\\"\""},
      {{{"$h", "C:\\dir\\"}}, "x $h", "x C:\\dir\\"},
      {{{"$conntest", "qv3nd (1)"}}, "$conntest -case HTTP", "\"qv3nd (1)\" -case HTTP"},
      {{{"$conntest", "C:\\Program Files\\"}}, "$conntest -x", "\"C:\\Program Files\\\" -x"},
      // Inside a longer word or inside the script's quotes the value goes in as it stands.
      {{{"$h", "a b"}}, "x -url /d/$h.txt", "x -url /d/a b.txt"},
      {{{"$h", "a b"}}, "x \"$h\"", "x \"a b\""},
      {{{"$h", "a b"}}, "x \"1 $h 2\"", "x \"1 a b 2\""},
  });
}

TEST(ExpandCommands, TypedValuesAreNeverSearchedForNamesAgain) {
  ExpectExpansions({
      {{{"$pass", "se cret$smtp_server"}, {"$smtp_server", "mail.example"}},
       "-pass $pass -host $smtp_server",
       "-pass \"se cret$smtp_server\" -host mail.example"},
      {{{"$domain", "$userid"}, {"$userid", "joe"}}, "-d $domain -u $userid", "-d $userid -u joe"},
      {{{"$email", "$use_full_email"}, {"$use_full_email", "true"}}, "x $email", "x $use_full_email"},
      // Nor does a name form across one: the empty domain leaves "$pass" of two halves.
      {{{"$domain", ""}, {"$pass", "P"}}, "$pa$domainss", "$pass"},
      // The script's own variables keep being searched after they are inserted.
      {{{"$a", "$smtp_server"}, {"$smtp_server", "mail.example"}}, "x $a", "x mail.example"},
  });
}

TEST(ExpandCommands, KeepsTheNumberAndOrderOfTheCommands) {
  CZentrik_App app("/opt/qv3nd/qv3nd", "/tmp");
  app.variables = {{"$h", "x"}};
  app.commands = {"ping $h", "ls", "nslookup $h", "ping $h"};
  EXPECT_TRUE(app.ExpandCommands());
  EXPECT_EQ(app.commands, (std::list<std::string>{"ping x", "ls", "nslookup x", "ping x"}));
}

TEST(ExpandCommands, AnEmptyListIsRefusedAndStaysEmpty) {
  CZentrik_App app("/opt/qv3nd/qv3nd", "/tmp");
  app.variables = {{"$h", "x"}};
  EXPECT_FALSE(app.ExpandCommands());
  EXPECT_TRUE(app.commands.empty());
}

}  // namespace
