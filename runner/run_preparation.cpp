#include "runner/run_preparation.h"

#include "platform/files.h"
#include "runner/process_texts.h"
#include "runner/remote_script.h"
#include "script/script_origin.h"
#include "script/variables.h"
#include "script/zentrik_app.h"
#include "sysinfo/browser_info.h"
#include "sysinfo/detected_proxy.h"
#include "texts/string_table.h"
#include "wire/account_address.h"
#include "wire/probe_options.h"

namespace {

// The length of the UTF-8 sequence that starts at `text[at]`, or 1 when none starts there.
size_t CharacterLength(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  if (at + length > text.size()) return 1;
  for (size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 1;
  }
  return length;
}

bool Defined(const CZentrik_App& app, const std::string& name) { return app.variables.count(name) != 0; }

// Step 3 for one field: an empty field takes the variable's value; still empty, it stops
// the run with `textId` and the focus in it.
std::optional<SetupMessage> Require(const CZentrik_App& app, std::string& field, const std::string& variable,
                                    TextId textId, SetupField focus) {
  if (field.empty()) field = FieldText(VariableValue(app.variables, variable));
  if (!field.empty()) return std::nullopt;
  return SetupMessage{StringText(textId), MessageIcon::kInformation, focus};
}

// A message that refuses a value too long for its field.
SetupMessage TooLong(TextId textId, SetupField focus) {
  return SetupMessage{StringText(textId), MessageIcon::kInformation, focus};
}

}  // namespace

std::optional<SetupMessage> CheckFieldLengths(const SetupFields& fields) {
  const std::string login = fields.useFullAddress ? AccountAddress(fields.account, fields.domain) : fields.account;
  if (!FitsField(ProbeOption::kUser, login)) {
    return TooLong(fields.useFullAddress ? kTextFullAddressTooLong : kTextAccountTooLong, SetupField::kAccount);
  }
  if (!FitsField(ProbeOption::kDomain, fields.domain)) return TooLong(kTextDomainTooLong, SetupField::kDomain);
  if (!FitsField(ProbeOption::kPass, fields.password)) return TooLong(kTextPasswordTooLong, SetupField::kPassword);
  if (!FitsField(ProbeOption::kPath, fields.outputPath)) {
    return TooLong(kTextOutputPathTooLong, SetupField::kOutputPath);
  }
  return std::nullopt;
}

std::string FieldText(std::string_view text) {
  size_t end = 0;
  for (size_t count = 0; end < text.size() && count < kFieldCharacterLimit; ++count) end += CharacterLength(text, end);
  return std::string(text.substr(0, end));
}

void StartSetup(const CZentrik_App& app) {
  SetOutputPath(app.resultPath);
  SetChosenScriptPath(app.scriptPath);
  SetDetectedProxy("");
}

bool FillFromScript(CZentrik_App& app, const std::string& path, SetupFields& fields) {
  app.WriteDefaultScript();
  if (!app.LoadScript(path, false)) return false;
  const auto fill = [&](const std::string& name, std::string& field) {
    if (const auto found = app.variables.find(name); found != app.variables.end()) field = found->second;
  };
  fill("$userid", fields.account);
  fill("$domain", fields.domain);
  fill("$pass", fields.password);
  fields.useFullAddress = VariableValue(app.variables, "$use_full_email") == "true";
  return !VariableValue(app.variables, "$userid").empty() && !VariableValue(app.variables, "$domain").empty() &&
         !VariableValue(app.variables, "$pass").empty();
}

const char* SetupHint(bool accountReady) { return StringText(accountReady ? kTextAccountReady : kTextAccountNotReady); }

bool IsScriptAddress(std::string_view source) {
  constexpr std::string_view kScheme = "http://";
  if (source.size() < kScheme.size()) return false;
  for (size_t k = 0; k < kScheme.size(); ++k) {
    const char c = source[k];
    if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != kScheme[k]) return false;
  }
  return true;
}

ScriptSource ChooseScriptSource(const CZentrik_App& app, const std::string& scriptPathField) {
  const std::string typed = FieldText(scriptPathField);
  if (!typed.empty()) SetChosenScriptPath(typed);
  ScriptSource source;
  source.chosen = ChosenScriptPath();
  source.fetch = IsScriptAddress(source.chosen);
  source.file = source.fetch ? app.scriptPath : source.chosen;
  return source;
}

bool FetchScript(CZentrik_App& app, const std::string& address, const FetchChildHandler& childHandler) {
  // The script is marked as fetched before the child may write it, so that whatever ends
  // the program meanwhile, a script that arrived is never taken for the user's own.
  const std::optional<ScriptOrigin> earlier = ReadScriptOrigin(app.scriptPath);
  if (!WriteScriptOrigin(app.scriptPath, {address, earlier ? earlier->agreedDigest : std::string()})) {
    app.fetchFailure = "its origin cannot be recorded beside " + app.scriptPath;
    return false;
  }
  // A fetched script replaces the file (a new file renamed over it), so a script arrived
  // exactly when another file lies at the path. When none did, the file is what it was
  // before: a download only when it was one already, else the user's own script.
  const auto before = platform::IdentityOf(app.scriptPath);
  FetchRemoteScript(app, address, childHandler);
  const auto after = platform::IdentityOf(app.scriptPath);
  const bool arrived = after && after != before;
  if (!arrived && earlier) WriteScriptOrigin(app.scriptPath, *earlier);
  if (!arrived && !earlier) ForgetScriptOrigin(app.scriptPath);
  return arrived;
}

std::optional<SetupMessage> PrepareRun(CZentrik_App& app, const std::string& scriptFile, SetupFields& fields) {
  if (!app.LoadScript(scriptFile, true)) {
    std::string text = std::string(StringText(kTextScriptUnreadable)) + " '" + ChosenScriptPath() + "'";
    if (!app.loadFailure.empty()) text += ": " + app.loadFailure;
    DropChosenScriptPath();
    return SetupMessage{text, MessageIcon::kError, SetupField::kNone};
  }
  app.AddProxyCommands(ConfiguredProxyHost());
  fields.account = FieldText(fields.account);
  fields.domain = FieldText(fields.domain);
  fields.password = FieldText(fields.password);
  if (auto stop = Require(app, fields.account, "$userid", kTextAccountMissing, SetupField::kAccount)) return stop;
  if (auto stop = Require(app, fields.domain, "$domain", kTextAccountMissing, SetupField::kDomain)) return stop;
  if (auto stop = Require(app, fields.password, "$pass", kTextPasswordMissing, SetupField::kPassword)) return stop;
  fields.outputPath = FieldText(fields.outputPath);
  if (auto stop = CheckFieldLengths(fields)) return stop;

  app.variables["$userid"] = fields.account;
  app.variables["$domain"] = fields.domain;
  app.variables["$pass"] = fields.password;
  // An account typed as a whole address is that address: the domain is not added again.
  const std::string address = AccountAddress(fields.account, fields.domain);
  if (VariableValue(app.variables, "$email").empty()) app.variables["$email"] = address;
  if (fields.useFullAddress) app.variables["$userid"] = address;

  if (!app.ExpandCommands()) return SetupMessage{StringText(kTextNoCommands), MessageIcon::kError, SetupField::kNone};

  SetOutputPath(fields.outputPath.empty() ? app.resultPath : fields.outputPath);
  if (!Defined(app, "$rpt-smtp")) app.variables["$rpt-smtp"] = app.variables["$domain"];
  return std::nullopt;
}
