// The preparation of a run: the fields a script fills, the steps that stop "Run Test" with
// their message and focus, the account's variables, the 511-character field limit, and the
// script source with its fetch from a real nginx.
#include "runner/run_preparation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files.h"
#include "runner/command_consent.h"
#include "runner/process_texts.h"
#include "script/zentrik_app.h"
#include "tests/support/environment.h"
#include "tests/support/nginx_server.h"
#include "tests/support/temp_dir.h"
#include "texts/string_table.h"
#include "wire/probe_options.h"

namespace {

// Each test has its own directory and app, but OutputPath() and ChosenScriptPath() take no app, so
// what they return is kept outside the fixture. PrepareRun fills the SetupFields passed to it and
// the app's variables and commands, and returns a message only when the run must not start.
class RunPreparation : public ::testing::Test {
 protected:
  // Has to come before any choice of script: the tests expect an empty script field to mean this
  // app's scriptPath at first, not a path chosen in an earlier test.
  void SetUp() override { StartSetup(app); }

  std::string Script(const std::string& text) {
    WriteFileBytes(dir / "s.conf", text);
    return dir / "s.conf";
  }

  // A proxy set in the surrounding environment would add lookup, ping and trace commands to the
  // prepared lists. The proxy test sets its own on top of this one.
  const ScopedProxy noProxy{std::nullopt};
  TempDir dir;
  CZentrik_App app{"/opt/qv3nd/qv3nd", dir.path().string()};
};

TEST_F(RunPreparation, FillFromScriptTakesTheAccountAndTheBoxFromTheScript) {
  // SetupFields lists output path, script path, account, domain, password and the full-address
  // box. The result speaks for the script, not for the fields: in the last three rows account,
  // domain and password are all filled by typed text, yet the answer is false. Only the exact
  // value "true" ticks the box; "TRUE" or a trailing space clears it.
  const struct {
    std::string script;
    bool ready;
    SetupFields fields;
  } cases[] = {
      {"$userid joe\n$domain d.example\n$pass pw\n", true, {"", "", "joe", "d.example", "pw", false}},
      {"$userid joe\n$domain d.example\n$pass\n", false, {"", "", "joe", "d.example", "", false}},
      // An undefined variable leaves its field as it was; a defined empty one empties it.
      {"$userid\n", false, {"", "", "", "typed-domain", "typed-pass", false}},
      {"$use_full_email true\n", false, {"", "", "typed", "typed-domain", "typed-pass", true}},
      {"$use_full_email TRUE\n", false, {"", "", "typed", "typed-domain", "typed-pass", false}},
      {"$use_full_email true \n", false, {"", "", "typed", "typed-domain", "typed-pass", false}},
  };
  for (const auto& c : cases) {
    // Typed text in the fields and a ticked box make "left alone" and "emptied" distinguishable.
    // The box differs from the text fields: a script that does not define $use_full_email clears
    // it, as the first three rows show.
    SetupFields fields{"", "", "typed", "typed-domain", "typed-pass", true};
    EXPECT_EQ(FillFromScript(app, Script(c.script), fields), c.ready) << c.script;
    EXPECT_EQ(fields.account, c.fields.account) << c.script;
    EXPECT_EQ(fields.domain, c.fields.domain) << c.script;
    EXPECT_EQ(fields.password, c.fields.password) << c.script;
    EXPECT_EQ(fields.useFullAddress, c.fields.useFullAddress) << c.script;
  }
  EXPECT_STREQ(SetupHint(true), StringText(kTextAccountReady));
  EXPECT_STREQ(SetupHint(false), StringText(kTextAccountNotReady));
}

TEST_F(RunPreparation, FillFromScriptWritesTheDefaultScriptFirstAndKeepsTheFieldsWhenNothingIsRead) {
  SetupFields fields{"", "", "typed", "", "", true};
  EXPECT_FALSE(FillFromScript(app, app.scriptPath, fields));
  EXPECT_TRUE(std::filesystem::exists(app.scriptPath));
  EXPECT_EQ(fields.account, "");  // the default script defines the account empty
  EXPECT_FALSE(fields.useFullAddress);

  fields = {"", "", "typed", "", "", true};
  EXPECT_FALSE(FillFromScript(app, dir / "missing.conf", fields));
  EXPECT_EQ(fields.account, "typed");
  // A script that was read but lacks $use_full_email would clear the box; one that could not be
  // read leaves it ticked.
  EXPECT_TRUE(fields.useFullAddress);
}

TEST_F(RunPreparation, EachFailingStepStopsWithItsMessageAndFocus) {
  const std::string account = "$userid joe\n", domain = "$domain d.example\n", pass = "$pass pw\n";
  const std::string commands = "RUN echo x\n";
  // Account and domain share one text, so only the focus tells which is missing. In the fifth row
  // the script supplies "joe" before the check, which moves the focus on to the domain. The last
  // row takes all three values from the script and so gets as far as the empty command list.
  const struct {
    std::string script;
    SetupFields fields;
    std::string text;
    MessageIcon icon;
    SetupField focus;
  } cases[] = {
      {commands,
       {"", "", "", "d", "p", false},
       StringText(kTextAccountMissing),
       MessageIcon::kInformation,
       SetupField::kAccount},
      {commands,
       {"", "", "a", "", "p", false},
       StringText(kTextAccountMissing),
       MessageIcon::kInformation,
       SetupField::kDomain},
      {commands,
       {"", "", "a", "d", "", false},
       StringText(kTextPasswordMissing),
       MessageIcon::kInformation,
       SetupField::kPassword},
      {"$userid\n" + commands,
       {"", "", "", "d", "p", false},
       StringText(kTextAccountMissing),
       MessageIcon::kInformation,
       SetupField::kAccount},
      // The first empty field in order is named, after the ones before it were filled.
      {account + commands,
       {"", "", "", "", "", false},
       StringText(kTextAccountMissing),
       MessageIcon::kInformation,
       SetupField::kDomain},
      {account + domain + pass, {}, StringText(kTextNoCommands), MessageIcon::kError, SetupField::kNone},
  };
  for (const auto& c : cases) {
    SetupFields fields = c.fields;
    const auto message = PrepareRun(app, Script(c.script), fields);
    ASSERT_TRUE(message) << c.script;
    EXPECT_EQ(message->text, c.text) << c.script;
    EXPECT_EQ(message->icon, c.icon) << c.script;
    EXPECT_EQ(message->focus, c.focus) << c.script;
  }
}

TEST_F(RunPreparation, AConfiguredProxyAddsItsHostsLookupPingAndTraceAtTheEnd) {
  // Only the host may reach the commands: scheme, login, brackets, port and slash are dropped, so
  // the second address gives "ping -c 4 2001:db8::1". An address without a scheme is taken as it
  // stands.
  const struct {
    const char* address;
    const char* host;
  } proxies[] = {
      {"http://proxy.example:3128", "proxy.example"},
      {"http://joe:s3cret@[2001:db8::1]:3128/", "2001:db8::1"},
      {"10.0.0.1", "10.0.0.1"},
  };
  for (const auto& p : proxies) {
    const ScopedProxy proxy(p.address);
    SetupFields fields{"", "", "a", "d", "p", false};
    ASSERT_FALSE(PrepareRun(app, Script("RUN echo x\n"), fields)) << p.address;
    const std::string host = p.host;
    // The rows share one app, so comparing the whole list also shows that PrepareRun replaces the
    // commands of the row before instead of adding to them.
    EXPECT_EQ(app.commands,
              (std::list<std::string>{"echo x", "nslookup " + host, "ping -c 4 " + host, "traceroute " + host}))
        << p.address;
  }
}

TEST_F(RunPreparation, AValueTooLongForTheProbesFieldIsRefusedWithItsMessageAndFocus) {
  const std::string commands = "RUN echo x\n";
  std::string accents;
  // Sixteen two-byte characters make 32 bytes. With 31 letters before them the password has 63
  // bytes and fits; with 32 it has 64 and is refused, although it is only 48 characters long.
  for (int i = 0; i < 16; ++i) accents += "\xC3\xA9";
  // A login of 63 bytes passes and one of 64 does not. With the box ticked the sum counts: 50 + 1
  // + 12 = 63 is accepted, while 50 + 1 + 13 = 64 is refused with the focus on the account. An
  // account that already holds "@" is measured alone, so the 100-byte domain beside it adds
  // nothing to the login.
  const struct {
    std::string script;
    SetupFields fields;
    std::optional<TextId> refusal;  // none: the run is prepared
    SetupField focus;
  } cases[] = {
      {commands, {"", "", std::string(63, 'a'), "d", std::string(63, 'p'), false}, std::nullopt, SetupField::kNone},
      {commands, {"", "", std::string(64, 'a'), "d", "p", false}, kTextAccountTooLong, SetupField::kAccount},
      // The complete address is the login: account, "@" and domain together.
      {commands, {"", "", std::string(50, 'a'), std::string(12, 'd'), "p", true}, std::nullopt, SetupField::kNone},
      {commands,
       {"", "", std::string(50, 'a'), std::string(13, 'd'), "p", true},
       kTextFullAddressTooLong,
       SetupField::kAccount},
      // An account typed as a whole address is the login as it stands.
      {commands,
       {"", "", std::string(50, 'a') + "@" + std::string(12, 'd'), std::string(100, 'd'), "p", true},
       std::nullopt,
       SetupField::kNone},
      {commands, {"", "", "a", std::string(128, 'd'), "p", false}, kTextDomainTooLong, SetupField::kDomain},
      {commands, {"", "", "a", "d", std::string(64, 'p'), false}, kTextPasswordTooLong, SetupField::kPassword},
      // A password from the script is refused as a typed one.
      {"$pass " + std::string(64, 'p') + "\n" + commands,
       {"", "", "a", "d", "", false},
       kTextPasswordTooLong,
       SetupField::kPassword},
      // The field holds bytes: each "é" takes two.
      {commands, {"", "", "a", "d", std::string(31, 'p') + accents, false}, std::nullopt, SetupField::kNone},
      {commands,
       {"", "", "a", "d", std::string(32, 'p') + accents, false},
       kTextPasswordTooLong,
       SetupField::kPassword},
  };
  for (const auto& c : cases) {
    SetupFields fields = c.fields;
    const std::optional<SetupMessage> message = PrepareRun(app, Script(c.script), fields);
    if (!c.refusal) {
      EXPECT_FALSE(message) << message->text;
      continue;
    }
    ASSERT_TRUE(message) << c.fields.account << " " << c.fields.domain;
    EXPECT_EQ(message->text, StringText(*c.refusal));
    EXPECT_EQ(message->icon, MessageIcon::kInformation);
    EXPECT_EQ(message->focus, c.focus);
  }
  // The texts name the limits the fields have.
  EXPECT_NE(std::string(StringText(kTextAccountTooLong)).find(std::to_string(kUserLimit)), std::string::npos);
  EXPECT_NE(std::string(StringText(kTextFullAddressTooLong)).find(std::to_string(kUserLimit)), std::string::npos);
  EXPECT_NE(std::string(StringText(kTextDomainTooLong)).find(std::to_string(kDomainLimit)), std::string::npos);
  EXPECT_NE(std::string(StringText(kTextPasswordTooLong)).find(std::to_string(kPassLimit)), std::string::npos);
}

TEST(CheckFieldLengths, RefusesAnOutputPathLongerThanTheChildsPathField) {
  const std::string path(kPathLimit, 'o');
  EXPECT_FALSE(CheckFieldLengths({path, "", "a", "d", "p", false}));
  const std::optional<SetupMessage> message = CheckFieldLengths({path + "o", "", "a", "d", "p", false});
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text, StringText(kTextOutputPathTooLong));
  EXPECT_EQ(message->focus, SetupField::kOutputPath);
}

TEST_F(RunPreparation, AnUnreadableScriptIsNamedByTheChosenPath) {
  SetupFields fields{"", "", "a", "d", "p", false};
  // This call has to come before PrepareRun, because it records the chosen path that the message
  // then names.
  const ScriptSource source = ChooseScriptSource(app, dir / "missing.conf");
  const auto message = PrepareRun(app, source.file, fields);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text, std::string(StringText(kTextScriptUnreadable)) + " '" + (dir / "missing.conf") + "'");
  EXPECT_EQ(message->icon, MessageIcon::kError);
  EXPECT_EQ(message->focus, SetupField::kNone);
}

TEST_F(RunPreparation, TheAccountBecomesTheVariablesOfTheRun) {
  // "$rpt-smtp" gets its value after the expansion: for the upload, not for the commands.
  const std::string commands = "RUN echo $userid $email $rpt-smtp\n";
  // Empty values are treated differently: an empty $email is replaced by account and domain, while
  // an empty $rpt-smtp stays empty and only an undefined one receives the domain. In a command an
  // undefined name stays as written, so "$rpt-smtp" survives there, and a defined empty value
  // becomes a pair of quotes.
  const struct {
    std::string script;
    SetupFields fields;
    const char* userid;
    const char* email;
    const char* rptSmtp;
    const char* command;
  } cases[] = {
      {commands,
       {"", "", "joe", "d.example", "pw", false},
       "joe",
       "joe@d.example",
       "d.example",
       "echo joe joe@d.example $rpt-smtp"},
      {commands,
       {"", "", "joe", "d.example", "pw", true},
       "joe@d.example",
       "joe@d.example",
       "d.example",
       "echo joe@d.example joe@d.example $rpt-smtp"},
      // Typed as the whole address, the account is that address once, box or no box.
      {commands,
       {"", "", "joe@d.example", "d.example", "pw", true},
       "joe@d.example",
       "joe@d.example",
       "d.example",
       "echo joe@d.example joe@d.example $rpt-smtp"},
      {commands,
       {"", "", "joe@other.example", "d.example", "pw", false},
       "joe@other.example",
       "joe@other.example",
       "d.example",
       "echo joe@other.example joe@other.example $rpt-smtp"},
      {"$email given@x.example\n$rpt-smtp\n" + commands,
       {"", "", "joe", "d.example", "pw", true},
       "joe@d.example",
       "given@x.example",
       "",
       "echo joe@d.example given@x.example \"\""},  // an empty value stays a word of its own
      {"$email\n$rpt-smtp smtp.x.example\n" + commands,
       {"", "", "joe", "d.example", "pw", false},
       "joe",
       "joe@d.example",
       "smtp.x.example",
       "echo joe joe@d.example smtp.x.example"},
      // Empty fields take the script's values; typed ones win over them.
      {"$userid script-user\n$domain s.example\n$pass spw\n" + commands,
       {"", "", "", "", "", false},
       "script-user",
       "script-user@s.example",
       "s.example",
       "echo script-user script-user@s.example $rpt-smtp"},
      {"$userid script-user\n" + commands,
       {"", "", "joe", "d.example", "pw", false},
       "joe",
       "joe@d.example",
       "d.example",
       "echo joe joe@d.example $rpt-smtp"},
  };
  for (const auto& c : cases) {
    SetupFields fields = c.fields;
    // The same app serves all rows, so the variables of the row before have to be dropped. A
    // leftover $email would otherwise count as given by the script and win over the derived
    // address.
    ASSERT_FALSE(PrepareRun(app, Script(c.script), fields)) << c.script;
    EXPECT_EQ(app.variables["$userid"], c.userid) << c.script;
    EXPECT_EQ(app.variables["$email"], c.email) << c.script;
    EXPECT_EQ(app.variables["$rpt-smtp"], c.rptSmtp) << c.script;
    EXPECT_EQ(app.commands.front(), c.command) << c.script;
  }
}

TEST_F(RunPreparation, TheScriptsValuesShowInTheFieldsTheyFilled) {
  SetupFields fields{"", "", "", "", "", false};
  ASSERT_FALSE(PrepareRun(app, Script("$userid su\n$domain sd\n$pass sp\nRUN x\n"), fields));
  EXPECT_EQ(fields.account, "su");
  EXPECT_EQ(fields.domain, "sd");
  EXPECT_EQ(fields.password, "sp");
}

TEST_F(RunPreparation, TheOutputPathIsTheFieldOrTheDefault) {
  SetupFields fields{"", "", "a", "d", "p", false};
  const std::string script = Script("RUN x\n");
  ASSERT_FALSE(PrepareRun(app, script, fields));
  EXPECT_EQ(OutputPath(), app.resultPath);
  fields.outputPath = dir / "elsewhere.out";
  ASSERT_FALSE(PrepareRun(app, script, fields));
  EXPECT_EQ(OutputPath(), dir / "elsewhere.out");
}

TEST_F(RunPreparation, OnlyTheFirst511CharactersOfAFieldAreUsed) {
  // The directory in front counts towards the 511 characters, so the cut falls among the "a"s and
  // "tail" is lost. The path is only compared here, not opened.
  const std::string longPath = dir / (std::string(511, 'a') + "tail");
  SetupFields fields{longPath, "", "a", "d", "p", false};
  ASSERT_FALSE(PrepareRun(app, Script("RUN echo x\n"), fields));
  EXPECT_EQ(OutputPath(), longPath.substr(0, 511));

  // Characters, not bytes: "é" is two bytes; a stray byte counts as one character.
  EXPECT_EQ(FieldText(std::string(600, 'x')).size(), 511u);
  std::string accented;
  for (int k = 0; k < 600; ++k) accented += "\xC3\xA9";
  // 600 characters of two bytes are cut to 511, and 511 * 2 = 1022 bytes.
  EXPECT_EQ(FieldText(accented), accented.substr(0, 1022));
  // 0xFF is not part of any valid UTF-8 sequence, so each such byte counts by itself.
  EXPECT_EQ(FieldText(std::string(600, '\xFF')).size(), 511u);
  // The three-byte "€" is the 511th character and is kept whole, which gives 513 bytes; "y" would
  // be the 512th and is dropped.
  EXPECT_EQ(FieldText(std::string(510, 'x') + "\xE2\x82\xAC" + "y"), std::string(510, 'x') + "\xE2\x82\xAC");
}

TEST_F(RunPreparation, TheScriptSourceIsTheFieldOrTheLastChosenOne) {
  ScriptSource source = ChooseScriptSource(app, "");
  EXPECT_EQ(source.chosen, app.scriptPath);
  EXPECT_FALSE(source.fetch);
  EXPECT_EQ(source.file, app.scriptPath);

  source = ChooseScriptSource(app, "/srv/other.conf");
  EXPECT_EQ(source.file, "/srv/other.conf");
  EXPECT_EQ(ChooseScriptSource(app, "").file, "/srv/other.conf");

  for (const char* address : {"http://h/x.conf", "HTTP://h/x.conf", "hTtP://h/x.conf"}) {
    source = ChooseScriptSource(app, address);
    EXPECT_TRUE(source.fetch) << address;
    EXPECT_EQ(source.chosen, address);
    EXPECT_EQ(ChosenScriptPath(), address);
    // For an address the two paths differ: FetchScript takes `chosen`, while PrepareRun reads
    // `file`, the local path where the download is put.
    EXPECT_EQ(source.file, app.scriptPath);
  }
  // The scheme has to stand complete at the very start. These miss a slash, use another scheme,
  // begin with a space or hold the scheme further in.
  for (const char* path : {"http:/h/x", "https://h/x", " http://h/x", "/tmp/http://x"}) {
    EXPECT_FALSE(IsScriptAddress(path)) << path;
  }
}

// After a path whose script cannot be read, an emptied field takes the script chosen before
// it, not the unreadable one again.
TEST_F(RunPreparation, AnUnreadablePathIsNotKeptAsTheChosenScript) {
  const std::string other = Script("RUN x\n");
  const std::string missing = dir / "missing.conf";
  WriteFileBytes(app.scriptPath, "RUN y\n");
  for (const std::string& before : {app.scriptPath, other}) {
    SetupFields fields{"", before, "a", "d", "p", false};
    ASSERT_FALSE(PrepareRun(app, ChooseScriptSource(app, before).file, fields)) << before;
    fields.scriptPath = missing;
    // By now ChooseScriptSource has recorded the missing path. The failed PrepareRun has to bring
    // back the earlier choice, or the empty field below would lead to the missing file again.
    const auto message = PrepareRun(app, ChooseScriptSource(app, missing).file, fields);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text, std::string(StringText(kTextScriptUnreadable)) + " '" + missing + "'");
    fields.scriptPath = "";
    const ScriptSource source = ChooseScriptSource(app, "");
    EXPECT_EQ(source.file, before);
    EXPECT_FALSE(PrepareRun(app, source.file, fields)) << before;
  }
}

// A fetch knows that a script arrived by another file lying at the script path: a file put
// in place at once after the last is another, one only read again stays itself.
TEST(IdentityOf, TellsAFileReplacedWithinTheSameSecondFromTheOneBefore) {
  const TempDir dir;
  const std::string path = dir / "qv3diag.conf";
  EXPECT_FALSE(platform::IdentityOf(path).has_value());
  ASSERT_EQ(platform::ReplaceFileContents(path, "RUN echo local\r\n"), 0);
  const std::optional<platform::FileIdentity> local = platform::IdentityOf(path);
  ASSERT_TRUE(local.has_value());
  ReadFileBytes(path);
  EXPECT_EQ(platform::IdentityOf(path), local);
  ASSERT_EQ(platform::ReplaceFileContents(path, "RUN echo fetched\r\n"), 0);
  EXPECT_NE(platform::IdentityOf(path), local);
}

// A fetch runs in the program's working directory, where the child puts the script.
class ScriptFetch : public RunPreparation {
 protected:
  // This override replaces the base SetUp, so StartSetup runs only through the explicit call. The
  // working directory changes last, once the server is known to be up.
  void SetUp() override {
    RunPreparation::SetUp();
    ASSERT_TRUE(web.started()) << web.errorLog();
    std::filesystem::current_path(dir.path());
  }
  // Leaves the temporary directory before the `dir` member is destroyed. GoogleTest calls this
  // even after a fatal failure in SetUp; savedDirectory was taken at construction, so going back
  // works then too.
  void TearDown() override { std::filesystem::current_path(savedDirectory); }

  std::string Address(const std::string& scheme, const std::string& path) const {
    return scheme + "127.0.0.1:" + std::to_string(web.port()) + "/" + path;
  }

  NginxServer web;
  std::filesystem::path savedDirectory = std::filesystem::current_path();
};

TEST_F(ScriptFetch, AFetchedScriptIsLoadedFromTheScriptPath) {
  WriteFileBytes(web.root() + "/remote.conf", "$userid fetched\nRUN echo $userid\n");
  // A script already lies at the script path, so the fetch has to replace it; otherwise the
  // default one would be loaded below.
  app.WriteDefaultScript();
  // "HTTP://" is an address in any letter case.
  for (const char* scheme : {"http://", "HTTP://"}) {
    const ScriptSource source = ChooseScriptSource(app, Address(scheme, "remote.conf"));
    ASSERT_TRUE(source.fetch);
    EXPECT_TRUE(FetchScript(app, source.chosen)) << scheme;
    SetupFields fields{"", "", "", "d", "p", false};
    ASSERT_FALSE(PrepareRun(app, source.file, fields));
    EXPECT_EQ(app.commands.front(), "echo fetched");
  }
}

TEST_F(ScriptFetch, AFailedFetchLeavesTheLocalScript) {
  WriteFileBytes(web.root() + "/remote.conf", "RUN echo fetched\n");
  // The line ends in "\r\n" on purpose: the command has to come out as "echo local" without the
  // carriage return.
  WriteFileBytes(app.scriptPath, "RUN echo local\r\n");
  for (const std::string& address : {Address("http://", "missing.conf"), Address("HTTP://", "missing.conf")}) {
    const ScriptSource source = ChooseScriptSource(app, address);
    ASSERT_TRUE(source.fetch) << address;
    // nginx answers a missing file with an error page. That page must neither count as a fetched
    // script nor overwrite the local one.
    EXPECT_FALSE(FetchScript(app, source.chosen)) << address;
    SetupFields fields{"", "", "a", "d", "p", false};
    ASSERT_FALSE(PrepareRun(app, source.file, fields));
    EXPECT_EQ(app.commands.front(), "echo local") << address;
    // The user's own script needs no consent: nothing was fetched.
    EXPECT_TRUE(CommandsNeedingConsent(app).empty()) << address;
  }
  // An earlier download at the script path stays one when a later fetch brings nothing.
  ASSERT_TRUE(FetchScript(app, Address("http://", "remote.conf")));
  // The failed fetch must leave both the downloaded file and the knowledge that it was downloaded.
  // If the second were lost, "echo fetched" would run as the user's own command, without being
  // listed for consent.
  EXPECT_FALSE(FetchScript(app, Address("http://", "missing.conf")));
  SetupFields fields{"", "", "a", "d", "p", false};
  ASSERT_FALSE(PrepareRun(app, app.scriptPath, fields));
  EXPECT_EQ(CommandsNeedingConsent(app), std::vector<std::string>{"echo fetched"});
}

}  // namespace
