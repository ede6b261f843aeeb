// What "Run Test" on the setup page prepares before the run can start, as steps that both
// the setup page and the batch run take: where the script comes from (a file, or an
// "http://" address fetched first), loading it with its commands, the required account
// fields, the account's variables, the expansion of the commands, the result file's path
// and the report server. A failing step answers with the message to show; nothing here
// shows anything or knows a window.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "runner/remote_script.h"

class CZentrik_App;

/// How much of a field's text is used: its first 511 characters.
inline constexpr size_t kFieldCharacterLimit = 511;

/// The first kFieldCharacterLimit characters of `text` (UTF-8; a byte that starts no valid
/// sequence counts as one character).
std::string FieldText(std::string_view text);

/// The setup page's fields, as the steps read and fill them.
struct SetupFields {
  std::string outputPath;
  std::string scriptPath;
  std::string account;
  std::string domain;
  std::string password;
  bool useFullAddress = false;  // "treat complete email address as login account"
};

/// The field a message sends the focus to.
enum class SetupField { kNone, kAccount, kDomain, kPassword, kOutputPath };

/// The icon of a message box.
enum class MessageIcon { kNone, kInformation, kError };

/// What a failing step shows: its text, icon and the field that gets the focus.
struct SetupMessage {
  std::string text;
  MessageIcon icon = MessageIcon::kNone;
  SetupField focus = SetupField::kNone;
};

/// The message for the first of the fields' values that the probe child's options cannot
/// hold whole, in the order account (the complete address, AccountAddress, when the box is
/// ticked), domain, password, output path (when one is given), with the focus in that field;
/// none when every value fits. A child would otherwise cut the value silently, and a cut
/// password fails to log in with no word why.
std::optional<SetupMessage> CheckFieldLengths(const SetupFields& fields);

/// The start of a setup: OutputPath is the default result path, ChosenScriptPath the
/// default script path, and the detected proxy is forgotten.
void StartSetup(const CZentrik_App& app);

/// A visit's fields from the script at `path`: the built-in default script is written at
/// the script path when no file is there, the script's variables are loaded, and "$userid",
/// "$domain" and "$pass" fill their fields when the script defines them (even empty); the
/// full-address box is ticked exactly when "$use_full_email" is "true". False, with the
/// fields untouched, when the script cannot be read; otherwise whether the account, domain
/// and password all have values.
bool FillFromScript(CZentrik_App& app, const std::string& path, SetupFields& fields);

/// The hint line's text: whether the account from the script is ready (kTextAccountReady) or
/// not (kTextAccountNotReady).
const char* SetupHint(bool accountReady);

/// Where the script of a run comes from.
struct ScriptSource {
  std::string chosen;  // the script path or address taken, now in ChosenScriptPath
  bool fetch = false;  // `chosen` is an "http://" address (any letter case) to fetch first
  std::string file;    // the file that is loaded: `chosen`, or the script path after a fetch
};

/// Step 1: the script path field's text (FieldText) when it has any, stored in
/// ChosenScriptPath; otherwise ChosenScriptPath as it stands.
ScriptSource ChooseScriptSource(const CZentrik_App& app, const std::string& scriptPathField);

/// Whether `source` begins with "http://", compared without regard to letter case.
bool IsScriptAddress(std::string_view source);

/// Fetches the script at `address` into the script path, waiting until the fetch has
/// ended (it blocks: a window runs it off its thread). True when a script arrived; false
/// when nothing did, and the file at the script path stays as it was, a fetched script
/// (whose foreign commands need consent) only if it was one before. The script's origin
/// (WriteScriptOrigin) is recorded before anything may arrive, so that every later start
/// takes the script for a fetched one; no fetch is made when it cannot be recorded.
/// `childHandler`, when given, receives the fetch's child, so that another thread can end
/// the fetch.
bool FetchScript(CZentrik_App& app, const std::string& address, const FetchChildHandler& childHandler = {});

/// Steps 2 to 9, on the script at `scriptFile` (a fetched one when its origin says so, see
/// CZentrik_App::scriptFetched): load it with its commands (kTextScriptUnreadable and
/// ChosenScriptPath when it cannot be read); fill empty account, domain and password fields
/// from "$userid", "$domain" and "$pass", or stop at the first one still empty (kTextAccountMissing
/// or kTextPasswordMissing, the focus to that field); store the account in the variables ("$email" from
/// account@domain unless the script gives one, "$userid" the full address when the box is
/// ticked); refuse a value too long for the child (CheckFieldLengths); expand the commands
/// (kTextNoCommands when there are none); set OutputPath from the
/// output path field or the default; give "$rpt-smtp" the domain unless the script defines
/// it. Every field is used up to its first 511 characters. Nothing when the run is ready,
/// else the message of the step that failed; the fields keep what was filled in.
std::optional<SetupMessage> PrepareRun(CZentrik_App& app, const std::string& scriptFile, SetupFields& fields);
